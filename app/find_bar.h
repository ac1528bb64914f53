#pragma once

#include <QFrame>

#include "matchwin/listing_search.h"
#include "matchwin/match_window.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace zw {

// The bar of Find at the bottom of the frame: the text, Match case, Whole words, Next and
// Previous, and a note of how the last search went ("Not found" among others). It asks
// nothing and blocks nothing. Enter in the text finds the next hit; Esc stops a running
// search, or else closes the bar.
class FindBar : public QFrame {
    Q_OBJECT
public:
    explicit FindBar(QWidget* parent);

    // Shows the bar with its text selected, ready to type over.
    void Open();
    SearchQuery Query() const;
    // The note for a search that runs (running) or has ended as outcome.
    void ShowRunning(bool running);
    void ShowOutcome(FindOutcome outcome, bool backward);
    QString Note() const;
    QLineEdit* TextField() const { return Text; }
    QCheckBox* MatchCaseBox() const { return MatchCase; }
    QCheckBox* WholeWordsBox() const { return WholeWords; }
    bool Running() const { return SearchRunning; }

signals:
    void FindRequested(bool backward);
    void CancelRequested();
    void Closed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QLineEdit* Text = nullptr;
    QCheckBox* MatchCase = nullptr;
    QCheckBox* WholeWords = nullptr;
    QLabel* NoteText = nullptr;
    bool SearchRunning = false;
};

}  // namespace zw
