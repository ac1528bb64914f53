#pragma once

#include <QMdiArea>
#include <QObject>
#include <QPointer>
#include <QString>
#include <cstdint>

#include "app/out_of_step_check.h"

class QLabel;
class QMdiArea;
class QPushButton;
class QWidget;

namespace zw {

class TMatchFrameWindow;
struct MatchSession;
struct Settings;

// "The comparison may be out of step: anchored matching lists 3,605 changed lines instead
// of 17,863".
QString OutOfStepText(std::int64_t anchored, std::int64_t classic);

// The non-modal bar, above the frame's status bar, that says a classic listing looks out
// of step, with a button that switches on the anchored matching. After each
// comparison listed with the classic matching it has the anchored count made in the
// background (OutOfStepCheck); a new comparison, or the last match window closing, stops
// the count and takes the notice away.
class OutOfStepNotice : public QObject {
    Q_OBJECT
public:
    explicit OutOfStepNotice(TMatchFrameWindow& frame);
    ~OutOfStepNotice() override;

    void ComparisonStarting();
    // The comparison of the session has been listed with `options`.
    void ComparisonListed(const MatchSession& session, const Settings& options);

    OutOfStepCheck& Check() { return Counting; }

signals:
    // The user asked for the anchored matching.
    void SwitchRequested();

private:
    void Show(qint64 anchored, qint64 classic);
    void Hide();

    OutOfStepCheck Counting;
    QPointer<QWidget> Bar;  // owned by the frame
    QPointer<QMdiArea> Client;
    QLabel* Text = nullptr;
    QPushButton* Button = nullptr;
};

}  // namespace zw
