#pragma once

#include <QDialog>
#include <cstdint>

#include "common/session_state.h"

class QLabel;
class QProgressBar;

namespace zw {

// The small modeless "Matching Files" box shown while a match pass runs ("Reading Files" for
// the key pass before it), with a bar of how far the pass has come and, when the comparison
// runs two match passes, which one. Its Cancel button, its close box and Escape all close it,
// which marks CancelDialogClosed; the running pass
// turns that into a cancel at its next progress check. It does not block the frame.
class TCancelDialog : public QDialog {
    Q_OBJECT
public:
    // Clears CancelDialogClosed; placed over the top left of its owner.
    TCancelDialog(QWidget* owner, SessionState& state);

    // Closes the box from the program's side, as at the end of a completed pass.
    void ShutDownWindow();

    // Names the pass as "pass of passes" beside the caption; shown only for two or more.
    void ShowPass(int pass, int passes);
    // Says that the files are being read for their keys.
    void ShowKeyPass();
    // Sets the bar to done of total, in any unit.
    void ShowShare(std::int64_t done, std::int64_t total);

    void done(int result) override;

private:
    void createControls();
    void placeOverOwner(QWidget* owner);

    SessionState& State;
    QLabel* Caption = nullptr;
    QProgressBar* Bar = nullptr;
};

}  // namespace zw
