#pragma once

#include <QDialog>

#include "common/session_state.h"

namespace zw {

// The small modeless "Matching Files" box shown while a match pass runs. Its Cancel button,
// its close box and Escape all close it, which marks CancelDialogClosed; the running pass
// turns that into a cancel at its next progress check. It does not block the frame.
class TCancelDialog : public QDialog {
    Q_OBJECT
public:
    // Clears CancelDialogClosed; placed over the top left of its owner.
    TCancelDialog(QWidget* owner, SessionState& state);

    // Closes the box from the program's side, as at the end of a completed pass.
    void ShutDownWindow();

    void done(int result) override;

private:
    void createControls();
    void placeOverOwner(QWidget* owner);

    SessionState& State;
};

}  // namespace zw
