#include "matchwin/match_run.h"

#include <QCoreApplication>

#include "matchwin/cancel_dialog.h"

namespace zw {

MatchRunGuard::MatchRunGuard(std::function<void()> quit) : Quit(std::move(quit)) {}

void MatchRunGuard::DefaultQuit() { QCoreApplication::quit(); }

bool MatchRunGuard::RequestQuit() {
    if (!Running) return false;
    QuitPending = true;
    return true;
}

void MatchRunGuard::End() {
    Running = false;
    emit PassRunningChanged(false);
    if (!QuitPending) return;
    QuitPending = false;
    // Queued, so the caller of the pass finishes its clean-up before the program ends.
    QMetaObject::invokeMethod(
        this, [quit = Quit] { quit(); }, Qt::QueuedConnection);
}

MatchRunGuard::Pass::Pass(MatchRunGuard& guard) : Guard(guard) {
    Guard.Running = true;
    emit Guard.PassRunningChanged(true);
}

MatchRunGuard::Pass::~Pass() { Guard.End(); }

MatchProgress::MatchProgress(SessionState& state, MatchRunGuard& guard, TCancelDialog* dialog)
    : State(state), Guard(guard), Dialog(dialog) {}

std::int16_t MatchProgress::CheckCancel() {
    PumpMessages();
    return State.MatchCancelled ? Cancelled : 0;
}

void MatchProgress::PumpMessages() {
    if (!SincePump.isValid() || SincePump.elapsed() >= PumpInterval) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        SincePump.start();
    }
    NoteCancel();
}

void MatchProgress::NoteCancel() {
    if (State.CancelDialogClosed) State.MatchCancelled = true;
    if (!Guard.QuitRequested()) return;
    State.MatchCancelled = true;
    if (Dialog) Dialog->ShutDownWindow();
}

}  // namespace zw
