// Match Files: the key pass, then the match windows, whose set-up runs the match pass.
#include <sys/stat.h>

#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

#include "app/command_dialogs.h"
#include "app/file_commands.h"
#include "app/file_messages.h"
#include "app/file_names.h"
#include "app/frame_window.h"
#include "app/match_session.h"
#include "app/mdi_arrange.h"
#include "dialogs/display_name.h"
#include "matchwin/cancel_dialog.h"
#include "toolbar/tool_bar.h"

namespace zw {
namespace {

// True when path now names another file than the open stream reads: an editor saved it by
// writing a new file and renaming it over the old one.
bool ReplacedOnDisk(const LineSource& file) {
    struct stat status {};
    if (::stat(file.Path().c_str(), &status) != 0) return false;
    const FileIdentity open = file.Identity();
    return open.Device != static_cast<std::uint64_t>(status.st_dev) ||
           open.Inode != static_cast<std::uint64_t>(status.st_ino);
}

}  // namespace

void TFileCommands::MatchFiles() {
    if (Busy()) return;
    const Running running(*this);
    RunMatchFiles();
}

// Refused unless both files are open and no comparison is shown.
void TFileCommands::RunMatchFiles() {
    if (!State.NewOpen() || !State.OldOpen() || !State.MatchReady() || State.MatchShown()) return;
    State.ComparisonStarted();
    Notice.ComparisonStarting();
    State.HoldCommands(true);
    if (ReopenReplacedFiles()) {
        const std::int16_t keys = ReadAllKeys();
        if (keys == 0) RunMatchWindows();
        if (keys == 0 && State.MatchShown()) {
            Notice.ComparisonListed(Session, Options);
            Watch.Watch(QFile::decodeName(Session.OldPath.c_str()),
                        QFile::decodeName(Session.NewPath.c_str()));
            if (Session.OldLabel.empty() && Session.NewLabel.empty()) {
                emit FilesShown(Session.OldPath, Session.NewPath);
            }
        }
        if (keys == InputFailed) {
            OfferMatchAgain();
            ReportReadFailure();
        }
    }
    State.HoldCommands(false);
}

// The user compares the files as they are on disk now. A file that was removed since it was
// opened is compared as it was opened: its stream still reads it whole, and a program that
// hands over a temporary file may delete it once the comparison has started.
bool TFileCommands::ReopenReplacedFiles() {
    return ReopenIfReplaced(OldSide()) && ReopenIfReplaced(NewSide());
}

// A file whose earlier pass failed is opened afresh too, which also clears its reason.
bool TFileCommands::ReopenIfReplaced(FileSide side) {
    if (!ReplacedOnDisk(side.File) && side.File.ErrorText().empty()) return true;
    return Reopen(side);
}

// Opens the side's file afresh; when that fails, the side is closed and the user told why.
bool TFileCommands::Reopen(FileSide side) {
    if (side.File.Open(side.Path)) return true;
    const QString message = OpenFailureMessage(side.Path, side.File.ErrorText());
    CloseSide(side);
    Dialogs.Tell(message);
    return false;
}

// The key pass over both files, behind a box of its own once it takes a while. Its Cancel
// offers Match Files again; a request to end the program leaves it grayed.
std::int16_t TFileCommands::ReadAllKeys() {
    Session.MatchListing.ReleaseListing();
    Session.MatchEngine.AllocateKeyTables();
    const MatchRunGuard::Pass running(Session.Guard);
    QPointer<TCancelDialog> dialog = new TCancelDialog(&Frame, State);
    dialog->ShowKeyPass();
    MatchProgress progress(State, Session.Guard, dialog, KeyingMeter(Session.MatchEngine));
    const std::int16_t keys = Session.MatchEngine.ReadAllKeys(progress);
    if (dialog) {
        dialog->ShutDownWindow();
        delete dialog.data();
    }
    if (keys == Cancelled && !Session.Guard.QuitRequested()) OfferMatchAgain();
    return keys;
}

// The New window first, then the Old window, or one composite window; each runs its pass.
void TFileCommands::RunMatchWindows() {
    const MatchNames names = MatchNamesFor(Session.OldPath, Session.NewPath);
    const QString oldName = DisplayName(Session.OldLabel.empty() ? names.Old : Session.OldLabel);
    const QString newName = DisplayName(Session.NewLabel.empty() ? names.New : Session.NewLabel);
    if (Options.Composite != 0) {
        Session.MatchTitle =
            QStringLiteral("Old: ") + oldName + QStringLiteral("    New: ") + newName;
        TMatchWindow* composite = MakeMatchWindow(MatchSide::Composite);
        if (PassCompleted(composite->SetupWindow())) ShowSideBySide(composite, nullptr);
        return;
    }
    Session.MatchTitle = QStringLiteral("New: ") + newName;
    QPointer<TMatchWindow> newWindow = MakeMatchWindow(MatchSide::New);
    if (!PassCompleted(newWindow->SetupWindow())) return;
    Session.MatchTitle = QStringLiteral("Old: ") + oldName;
    TMatchWindow* oldWindow = MakeMatchWindow(MatchSide::Old);
    if (!PassCompleted(oldWindow->SetupWindow()) || !newWindow) return;
    ShowSideBySide(oldWindow, newWindow);
}

// A hidden match window in the frame's client, counted by the frame while it lives.
TMatchWindow* TFileCommands::MakeMatchWindow(MatchSide side) {
    const MatchContext context{Session.MatchEngine, Session.MatchListing, Options, State,
                               Session.Guard,       &Session.Windows};
    auto* window = new TMatchWindow(context, side, Session.MatchTitle, *Frame.MdiClient());
    Frame.MatchWindowOpened();
    connect(window, &TMatchWindow::CommandIssued, &Frame, &TMatchFrameWindow::Command);
    ConnectStatus(window);
    connect(window->SubWindow(), &QObject::destroyed, &Frame, [frame = &Frame, &state = State] {
        if (state.FrameAlive) frame->MatchWindowClosed();
    });
    return window;
}

// The status bar follows the active match window: its view as it scrolls, and the
// window itself when another one becomes active.
void TFileCommands::ConnectStatus(TMatchWindow* window) {
    QMdiArea* client = Frame.MdiClient();
    connect(window, &TMatchWindow::StatusChanged, &Frame,
            [frame = &Frame, client, window](const QString& text) {
                if (client->currentSubWindow() == window->SubWindow()) frame->ShowStatus(text);
            });
    connect(client, &QMdiArea::subWindowActivated, window, [window](QMdiSubWindow* active) {
        if (active == window->SubWindow()) window->ReportView();
    });
}

// After a cancelled or failed pass no window stays with a partial listing, and Match Files
// is offered again with both files still open.
bool TFileCommands::PassCompleted(const MatchOutcome& outcome) {
    if (outcome.Kind == MatchOutcome::Result::Completed && !State.MatchCancelled) return true;
    CloseChildren();
    Session.MatchListing.ReleaseListing();
    OfferMatchAgain();
    if (outcome.Kind == MatchOutcome::Result::InputFailed) ReportReadFailure();
    return false;
}

// The option is kept as if applied in the Options dialog; the comparison shown goes, as
// after the dialog, and the files are compared again at once.
void TFileCommands::MatchAnchored() {
    if (Busy()) return;
    Options.Anchored = 1;
    State.SettingsChanged = true;
    if (State.MatchShown()) {
        if (!CloseChildren()) return;
        State.ComparisonDiscarded();
    }
    MatchFiles();
}

void TFileCommands::OfferMatchAgain() { State.ComparisonDiscarded(); }

// Names the file that failed (the Old file is read first) with the reader's reason.
// Both stay open: the next Match Files opens the failed one afresh.
void TFileCommands::ReportReadFailure() {
    const LineSource& failed =
        Session.OldFile.ErrorText().empty() ? Session.NewFile : Session.OldFile;
    Dialogs.Tell(ReadFailureMessage(failed.Path(), failed.ErrorText()));
}

// Shows the windows of a completed comparison tiled side by side, the Old one on the left,
// and activates the left one.
void TFileCommands::ShowSideBySide(TMatchWindow* left, TMatchWindow* right) {
    for (TMatchWindow* window : {left, right}) {
        if (window != nullptr) window->SubWindow()->show();
    }
    TileSubWindows(*Frame.MdiClient(), Qt::Vertical);
    Frame.MdiClient()->setActiveSubWindow(left->SubWindow());
}

}  // namespace zw
