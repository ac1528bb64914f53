/*
 * Ties the Find commands and the find bar to the active match window. A request checks that a
 * window is active and a text is given, stops any running search, starts the new one and waits for
 * the window's FindDone. Searching names the window whose search runs and Marked the one whose hit
 * was last shown; as QPointers, either reads as null once its window is gone. The frame's Esc
 * shortcut is enabled only while a search runs.
 */
#include "app/find_commands.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QShortcut>

#include "app/find_bar.h"
#include "app/frame_window.h"
#include "common/command_ids.h"

namespace zw {

FindCommands::FindCommands(TMatchFrameWindow& frame, FindBar& bar)
    : QObject(&frame), Frame(frame), Bar(bar) {
    CommandTable& commands = Frame.Commands();
    commands.Bind(CM_FIND, [this] { Open(); });
    commands.Bind(CM_FINDNEXT, [this] { Find(false); });
    commands.Bind(CM_FINDPREV, [this] { Find(true); });
    connect(&Bar, &FindBar::FindRequested, this, &FindCommands::Find);
    connect(&Bar, &FindBar::CancelRequested, this, &FindCommands::Cancel);
    connect(&Bar, &FindBar::Closed, this, &FindCommands::Close);
    Stop = new QShortcut(QKeySequence(Qt::Key_Escape), &Frame);
    Stop->setEnabled(false);
    connect(Stop, &QShortcut::activated, this, &FindCommands::Cancel);
}

TMatchWindow* FindCommands::ActiveWindow() const {
    const QMdiSubWindow* current = Frame.MdiClient()->currentSubWindow();
    return current != nullptr ? qobject_cast<TMatchWindow*>(current->widget()) : nullptr;
}

void FindCommands::Open() {
    if (ActiveWindow() != nullptr) Bar.Open();
}

// Without a text to look for, Find Next and Find Previous open the bar to ask for one.
void FindCommands::Find(bool backward) {
    TMatchWindow* window = ActiveWindow();
    if (window == nullptr) return;
    if (Bar.isHidden() || Bar.Query().Text.empty()) return Open();
    Cancel();
    // A hit marked in another window is cleared, so no more than one window shows a hit.
    if (Marked && Marked != window) Marked->ClearHit();
    Searching = window;
    Backward = backward;
    // UniqueConnection keeps repeated searches in the same window from connecting Done more than
    // once, which would run it once per connection.
    connect(window, &TMatchWindow::FindDone, this, &FindCommands::Done, Qt::UniqueConnection);
    Bar.ShowRunning(true);
    Stop->setEnabled(true);
    window->StartFind(Bar.Query(), backward);
}

void FindCommands::Done(FindOutcome outcome) {
    // A report from any window but the current search's is ignored.
    if (sender() != Searching) return;
    Marked = Searching;
    Searching = nullptr;
    Stop->setEnabled(false);
    Bar.ShowOutcome(outcome, Backward);
}

// A window closed during its search never reports; Esc is then given back.
void FindCommands::Cancel() {
    if (Searching) {
        Searching->CancelFind();
    } else {
        Stop->setEnabled(false);
    }
}

void FindCommands::Close() {
    Cancel();
    if (Marked) Marked->ClearHit();
}

}  // namespace zw
