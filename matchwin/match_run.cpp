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

MatchProgress::MatchProgress(SessionState& state, MatchRunGuard& guard, TCancelDialog* dialog,
                             const Engine* engine)
    : State(state), Guard(guard), Dialog(dialog), PassEngine(engine) {
    SinceStart.start();
}

std::int16_t MatchProgress::CheckCancel() {
    PumpMessages();
    return State.MatchCancelled ? Cancelled : 0;
}

void MatchProgress::PumpMessages() {
    if (!SincePump.isValid() || SincePump.elapsed() >= PumpInterval) {
        // Before the events, so a box shown now is drawn and answers in the same dispatch.
        UpdateDialog();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        SincePump.start();
    }
    NoteCancel();
}

// Lines of both files listed, against the lines of both that the key pass counted.
void MatchProgress::UpdateDialog() {
    if (!Dialog || State.CancelDialogClosed) return;
    if (!Dialog->isVisible()) {
        if (SinceStart.elapsed() < Guard.BoxDelay()) return;
        Dialog->show();
    } else if (SinceBar.isValid() && SinceBar.elapsed() < BarInterval) {
        return;
    }
    SinceBar.start();
    if (PassEngine == nullptr) return;
    const LineTable& old = PassEngine->OldTable;
    const LineTable& fresh = PassEngine->NewTable;
    Dialog->ShowLines(std::int64_t{old.Start} + fresh.Start,
                      std::int64_t{old.LineCount} + fresh.LineCount);
}

void MatchProgress::NoteCancel() {
    if (State.CancelDialogClosed) State.MatchCancelled = true;
    if (!Guard.QuitRequested()) return;
    State.MatchCancelled = true;
    if (Dialog) Dialog->ShutDownWindow();
}

}  // namespace zw
