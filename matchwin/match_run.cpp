#include "matchwin/match_run.h"

#include <QCoreApplication>
#include <algorithm>
#include <ctime>

#include "matchwin/cancel_dialog.h"

namespace zw {
namespace {

// A clock of a few milliseconds' resolution that costs next to nothing to read: the pass
// asks it for every line it lists.
std::int64_t CoarseMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return std::int64_t{now.tv_sec} * 1000 + now.tv_nsec / 1000000;
}

}  // namespace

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

ProgressMeter ListingMeter(const Engine& engine) {
    return [&engine] {
        const LineTable& old = engine.OldTable;
        const LineTable& fresh = engine.NewTable;
        return RunShare{std::int64_t{old.Start} + fresh.Start,
                        std::int64_t{old.LineCount} + fresh.LineCount};
    };
}

// The Old file is read first; the New file's line count turns from 0 once its reading began.
ProgressMeter KeyingMeter(const Engine& engine) {
    const auto size = [](const LineTable& table) {
        return table.Source == nullptr ? 0 : table.Source->Identity().Size;
    };
    const auto read = [](const LineTable& table, std::int64_t size) {
        return table.Source == nullptr ? 0 : std::min(table.Source->BytesRead(), size);
    };
    return [&engine, size, read, oldSize = size(engine.OldTable), newSize = size(engine.NewTable)] {
        const std::int64_t done = engine.NewTable.LineCount > 0
                                      ? oldSize + read(engine.NewTable, newSize)
                                      : read(engine.OldTable, oldSize);
        return RunShare{done, oldSize + newSize};
    };
}

MatchProgress::MatchProgress(SessionState& state, MatchRunGuard& guard, TCancelDialog* dialog,
                             ProgressMeter meter)
    : State(state), Guard(guard), Dialog(dialog), Meter(std::move(meter)) {
    SinceStart.start();
}

std::int16_t MatchProgress::CheckCancel() {
    PumpMessages();
    return State.MatchCancelled ? Cancelled : 0;
}

void MatchProgress::PumpMessages() {
    if (CoarseMilliseconds() >= NextPumpAt) {
        // Before the events, so a box shown now is drawn and answers in the same dispatch.
        UpdateDialog();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        NextPumpAt = CoarseMilliseconds() + PumpInterval;
    }
    NoteCancel();
}

void MatchProgress::UpdateDialog() {
    if (!Dialog || State.CancelDialogClosed) return;
    if (!Dialog->isVisible()) {
        if (SinceStart.elapsed() < Guard.BoxDelay()) return;
        Dialog->show();
    } else if (SinceBar.isValid() && SinceBar.elapsed() < BarInterval) {
        return;
    }
    SinceBar.start();
    if (!Meter) return;
    const RunShare share = Meter();
    Dialog->ShowShare(share.Done, share.Total);
}

void MatchProgress::NoteCancel() {
    if (State.CancelDialogClosed) State.MatchCancelled = true;
    if (!Guard.QuitRequested()) return;
    State.MatchCancelled = true;
    if (Dialog) Dialog->ShutDownWindow();
}

}  // namespace zw
