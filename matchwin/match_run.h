#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <functional>

#include "common/session_state.h"
#include "engine/engine.h"
#include "engine/progress.h"

namespace zw {

class TCancelDialog;

// Tells the rest of the program whether a match pass is running. While one runs, events
// are still dispatched (the program stays responsive), so commands that would close a
// compared file or destroy a match window must wait: the frame disables them while
// PassRunning() and on PassRunningChanged. A request to end the program during a pass
// stops the pass, and the program ends once the pass has unwound. One instance lives at
// the application level.
class MatchRunGuard : public QObject {
    Q_OBJECT
public:
    // quit ends the program; it runs from the event loop after the pass has unwound.
    explicit MatchRunGuard(std::function<void()> quit = DefaultQuit);

    bool PassRunning() const { return Running; }
    // The program is to end. Returns true when a pass is running: the caller must not
    // close anything now (ignore the close event); the pass stops at its next check and
    // then the program quits. Returns false when no pass runs: end at once.
    bool RequestQuit();
    bool QuitRequested() const { return QuitPending; }

    // How long a pass runs before its cancel box appears, so a short pass flashes no box.
    qint64 BoxDelay() const { return Delay; }
    void SetBoxDelay(qint64 milliseconds) { Delay = milliseconds; }

    // Marks a pass as running for as long as it lives.
    class Pass {
    public:
        explicit Pass(MatchRunGuard& guard);
        ~Pass();
        Pass(const Pass&) = delete;
        Pass& operator=(const Pass&) = delete;

    private:
        MatchRunGuard& Guard;
    };

signals:
    void PassRunningChanged(bool running);

private:
    static void DefaultQuit();
    void End();

    std::function<void()> Quit;
    bool Running = false;
    bool QuitPending = false;
    qint64 Delay = 500;  // milliseconds
};

// How far a run has come, in any unit: done of total.
struct RunShare {
    std::int64_t Done = 0;
    std::int64_t Total = 0;
};
using ProgressMeter = std::function<RunShare()>;

// The match pass: lines of both files listed, against the lines the key pass counted.
ProgressMeter ListingMeter(const Engine& engine);
// The key pass: bytes of both files read, against their sizes when it started.
ProgressMeter KeyingMeter(const Engine& engine);

// The engine's progress check while a match pass runs: it dispatches waiting events at
// most every PumpInterval, so the frame and the cancel dialog repaint and respond without
// the event loop costing the pass its speed, and it turns the cancel dialog's closing or a
// quit request into MatchCancelled. It shows the dialog once the pass has run for the
// guard's BoxDelay and sets its bar from a meter that reads what the engine advances anyway,
// so the engine pays nothing for it. The key pass runs through it too.
class MatchProgress final : public ProgressCheck {
public:
    static constexpr qint64 PumpInterval = 20;  // milliseconds
    static constexpr qint64 BarInterval = 50;   // milliseconds

    // meter, when given, sets the dialog's bar.
    MatchProgress(SessionState& state, MatchRunGuard& guard, TCancelDialog* dialog,
                  ProgressMeter meter = {});

    // Cancelled once MatchCancelled is set, else 0.
    std::int16_t CheckCancel() override;
    void PumpMessages();

private:
    void NoteCancel();
    void UpdateDialog();

    SessionState& State;
    MatchRunGuard& Guard;
    QPointer<TCancelDialog> Dialog;
    ProgressMeter Meter;
    QElapsedTimer SinceStart;
    std::int64_t NextPumpAt = 0;  // CoarseMilliseconds() from which events are dispatched again
    QElapsedTimer SinceBar;       // invalid until the bar is first set
};

}  // namespace zw
