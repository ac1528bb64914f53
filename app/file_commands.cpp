#include "app/file_commands.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTimer>

#include "app/command_dialogs.h"
#include "app/file_messages.h"
#include "app/file_names.h"
#include "app/frame_menus.h"
#include "app/frame_window.h"
#include "app/match_session.h"
#include "common/command_ids.h"

namespace zw {
namespace {

const std::string kAllFiles = "*.*";

std::optional<std::string> PathIf(bool open, const std::string& path) {
    return open ? std::optional<std::string>(path) : std::nullopt;
}

}  // namespace

TFileCommands::TFileCommands(TMatchFrameWindow& frame, Settings& settings, SessionState& state,
                             MatchSession& session, CommandDialogs& dialogs)
    : Frame(frame),
      FrameAlive(&frame),
      Options(settings),
      State(state),
      Session(session),
      Dialogs(dialogs),
      Notice(frame) {
    CommandTable& commands = Frame.Commands();
    commands.Bind(CM_OPENOLD, [this] { OpenOld(); });
    commands.Bind(CM_OPENNEW, [this] { OpenNew(); });
    commands.Bind(CM_CLOSEBOTH, [this] { CloseBoth(); });
    commands.Bind(CM_MATCHFILES, [this] { MatchFiles(); });
    commands.Bind(CM_CONFIGURE, [this] { Configure(); });
    commands.Bind(CM_RELOAD, [this] { Reload(); });
    commands.Bind(CM_GOTOLINE, [this] { GoToLine(); });
    Frame.installEventFilter(this);
    connect(&Notice, &OutOfStepNotice::SwitchRequested, this, &TFileCommands::MatchAnchored);
    connect(&Watch, &FileWatch::FileChanged, this, &TFileCommands::TellFileChanged);
}

TFileCommands::~TFileCommands() {
    if (!FrameAlive) return;
    for (int id : {CM_OPENOLD, CM_OPENNEW, CM_CLOSEBOTH, CM_MATCHFILES, CM_CONFIGURE, CM_RELOAD,
                   CM_GOTOLINE}) {
        Frame.Commands().Bind(id, [] {});
    }
}

// Closing the frame during a pass would destroy the windows and files the pass works on:
// the close waits, the pass stops at its next check, and the program then ends.
bool TFileCommands::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &Frame && event->type() == QEvent::Close && Session.Guard.RequestQuit()) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

TFileCommands::FileSide TFileCommands::OldSide() {
    return {Session.OldFile, Session.OldPath, Session.OldLabel, FileRole::Old};
}

TFileCommands::FileSide TFileCommands::NewSide() {
    return {Session.NewFile, Session.NewPath, Session.NewLabel, FileRole::New};
}

TFileCommands::Running::Running(TFileCommands& commands) : Commands(commands) {
    ++Commands.RunningCommands;
}

TFileCommands::Running::~Running() {
    if (--Commands.RunningCommands != 0 || !Commands.PendingComparison) return;
    // Started from the event loop, after the command that held it back has returned.
    QTimer::singleShot(0, &Commands, [commands = &Commands] {
        if (!commands->PendingComparison) return;
        commands->CompareFiles(*std::exchange(commands->PendingComparison, std::nullopt));
    });
}

bool TFileCommands::Busy() const { return RunningCommands != 0 || Session.Guard.PassRunning(); }

void TFileCommands::OpenOld() {
    if (Busy()) return;
    const Running running(*this);
    ChooseOldFile();
}

void TFileCommands::OpenNew() {
    if (Busy()) return;
    const Running running(*this);
    ChooseNewFile();
}

// The dialog, then the file; when the file cannot be opened, OK goes back to the dialog.
void TFileCommands::ChooseOldFile() {
    for (;;) {
        const FileDialogTemplate form =
            State.NewOpen() ? FileDialogTemplate::OpenOldBesideNew : FileDialogTemplate::OpenOld;
        const std::optional<std::string> chosen =
            Dialogs.ChooseFile(form, State.OldOpen() ? Session.OldPath : kAllFiles,
                               PathIf(State.NewOpen(), Session.NewPath));
        if (!chosen) return;
        DiscardComparison(OldSide());
        const std::optional<QString> failure = OpenSide(OldSide(), *chosen);
        if (!failure || !Dialogs.AskOkCancel(*failure)) return;
    }
}

// As ChooseOldFile; with "Use *.BAK for Old" in force the New file brings its Old file.
void TFileCommands::ChooseNewFile() {
    for (;;) {
        const FileDialogTemplate form =
            State.OldOpen() ? FileDialogTemplate::OpenNewBesideOld : FileDialogTemplate::OpenNew;
        const std::optional<std::string> chosen =
            Dialogs.ChooseFile(form, State.NewOpen() ? Session.NewPath : kAllFiles,
                               PathIf(State.OldOpen(), Session.OldPath));
        if (!chosen) return;
        DiscardComparison(NewSide());
        std::optional<QString> failure;
        if (State.UseBakForOld) {
            failure = OpenNewWithBak(*chosen);
        } else {
            SetOpenOldItem(true);
            failure = OpenSide(NewSide(), *chosen);
        }
        if (!failure || !Dialogs.AskOkCancel(*failure)) return;
    }
}

// The New file and the ".bak" file beside it as the Old file; both or neither stay open.
std::optional<QString> TFileCommands::OpenNewWithBak(const std::string& chosen) {
    SetOpenOldItem(false);
    if (!Session.NewFile.Open(chosen))
        return OpenFailureMessage(chosen, Session.NewFile.ErrorText());
    Session.NewPath = chosen;
    const std::string bak = BakPathFor(chosen);
    CloseSide(OldSide());
    if (!Session.OldFile.Open(bak)) {
        Session.NewFile.Close();
        return OpenFailureMessage(bak, Session.OldFile.ErrorText());
    }
    Session.OldPath = bak;
    State.FileOpened(FileRole::New);
    State.FileOpened(FileRole::Old);
    return std::nullopt;
}

// Opens path for the side, which is closed; the message for the user when it fails.
std::optional<QString> TFileCommands::OpenSide(FileSide side, const std::string& path) {
    if (!side.File.Open(path)) return OpenFailureMessage(path, side.File.ErrorText());
    side.Path = path;
    State.FileOpened(side.Role);
    return std::nullopt;
}

// A new choice for a side ends the shown comparison and that side's file.
void TFileCommands::DiscardComparison(FileSide side) {
    CloseChildren();
    CloseSide(side);
    State.ComparisonDiscarded();
}

void TFileCommands::CloseSide(FileSide side) {
    side.File.Close();
    side.Label.clear();
    State.FileClosed(side.Role);
}

// Closes every match window; false when one of them stayed open. The closed ones go at
// once, so the frame has counted them out and brought its main menu back before the
// command goes on to set the menu's items.
bool TFileCommands::CloseChildren() {
    bool allClosed = true;
    for (QMdiSubWindow* window : Frame.MdiClient()->subWindowList()) {
        if (window->close()) {
            delete window;
        } else {
            allClosed = false;
        }
    }
    return allClosed;
}

void TFileCommands::SetOpenOldItem(bool enabled) {
    if (QAction* item = FindMenuItem(*Frame.menuBar(), CM_OPENOLD)) item->setEnabled(enabled);
}

void TFileCommands::CloseBoth() {
    if (Busy()) return;
    const Running running(*this);
    if (!CloseChildren()) return;
    State.ComparisonDiscarded();
    Watch.Stop();
    CloseSide(NewSide());
    CloseSide(OldSide());
}

// An OK in the Options dialog discards a shown comparison, so the new options show at the
// next Match Files.
void TFileCommands::Configure() {
    if (Busy()) return;
    const Running running(*this);
    State.OptionsApplied = false;
    Dialogs.EditOptions();
    if (!State.OptionsApplied || !State.MatchShown() || !CloseChildren()) return;
    State.ComparisonDiscarded();
}

void TFileCommands::CompareFiles(const FilePair& files) {
    if (Busy()) {
        PendingComparison = files;
        return;
    }
    CompareNow(files);
    emit ComparisonHandled();
}

void TFileCommands::OpenDropped(FileRole role, const std::string& path) {
    const bool old = role == FileRole::Old;
    if (State.IsOpen(old ? FileRole::New : FileRole::Old)) {
        CompareFiles(old ? FilePair{path, Session.NewPath, {}, Session.NewLabel}
                         : FilePair{Session.OldPath, path, Session.OldLabel, {}});
        return;
    }
    if (Busy()) return;
    const Running running(*this);
    if (old) {
        OpenGivenFile(OldSide(), path, {}, &TFileCommands::ChooseOldFile);
    } else {
        OpenGivenFile(NewSide(), path, {}, &TFileCommands::ChooseNewFile);
    }
}

void TFileCommands::CompareNow(const FilePair& files) {
    const Running running(*this);
    if (!OpenGivenFile(OldSide(), files.OldPath, files.OldLabel, &TFileCommands::ChooseOldFile))
        return;
    SetOpenOldItem(true);
    if (!OpenGivenFile(NewSide(), files.NewPath, files.NewLabel, &TFileCommands::ChooseNewFile))
        return;
    RunMatchFiles();
}

// Opens a file named on the command line for the side, with its label. When it cannot be
// opened, OK offers the side's file dialog (a file chosen there has no label) and Cancel
// gives the comparison up. True when the side is open.
bool TFileCommands::OpenGivenFile(FileSide side, const std::string& path, const std::string& label,
                                  void (TFileCommands::*choose)()) {
    DiscardComparison(side);
    const std::optional<QString> failure = OpenSide(side, path);
    if (!failure) {
        side.Label = label;
        return true;
    }
    if (!Dialogs.AskOkCancel(*failure)) return false;
    (this->*choose)();
    return State.IsOpen(side.Role);
}

}  // namespace zw
