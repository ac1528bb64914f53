#pragma once

#include <QObject>
#include <QPointer>
#include <optional>
#include <string>
#include <utility>

#include "app/file_watch.h"
#include "app/out_of_step_notice.h"
#include "app/start_arguments.h"
#include "common/session_state.h"
#include "engine/settings.h"
#include "matchwin/listing_rows.h"
#include "matchwin/match_window.h"

namespace zw {

class CommandDialogs;
class LineSource;
class TMatchFrameWindow;
struct MatchSession;

// The frame's commands that choose, compare and close the two files and change the
// options: Open Old, Open New, Close Both, Match Files, Reload and Configure. Binds them into the
// frame's command table and keeps SessionState, the open files and the match windows in
// step. Commands that arrive while one of them runs (a match pass dispatches events) are
// refused, so nothing closes a file or a window under a running pass.
class TFileCommands : public QObject {
    Q_OBJECT
public:
    TFileCommands(TMatchFrameWindow& frame, Settings& settings, SessionState& state,
                  MatchSession& session, CommandDialogs& dialogs);
    ~TFileCommands() override;

    void OpenOld();
    void OpenNew();
    void CloseBoth();
    void MatchFiles();
    void Configure();
    // Switches the anchored matching on and compares the open files again.
    void MatchAnchored();

    // The notice that a classic listing looks out of step.
    OutOfStepNotice& StepNotice() { return Notice; }

    // Reads both files again and compares them with the current options, keeping the line
    // at the top of the active window in view where it still exists.
    void Reload();
    // Asks for a line of the Old or the New file and brings it to the top of the active
    // window (and the other window with it); says so when the listing does not hold it.
    void GoToLine();

    // Opens the two files as Open Old and Open New do (with the same messages when one
    // cannot be opened) and runs Match Files; the titles show the files' labels. Asked
    // while a command runs, it waits for it.
    void CompareFiles(const FilePair& files);
    // A file dropped on the frame for role: compared with the other side's file when one is
    // open, else only opened.
    void OpenDropped(FileRole role, const std::string& path);

signals:
    // A comparison of these files, named by the user (no labels), is shown.
    void FilesShown(const std::string& oldPath, const std::string& newPath);
    // A comparison asked of CompareFiles has run (or was given up): its files are no
    // longer needed by name.
    void ComparisonHandled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CompareNow(const FilePair& files);
    // One side's file, path, label and flag.
    struct FileSide {
        LineSource& File;
        std::string& Path;
        std::string& Label;
        FileRole Role;
    };
    FileSide OldSide();
    FileSide NewSide();

    // Marks a command as running; when the last one ends, a comparison asked for meanwhile
    // starts.
    class Running {
    public:
        explicit Running(TFileCommands& commands);
        ~Running();
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;

    private:
        TFileCommands& Commands;
    };
    bool Busy() const;

    // file_commands.cpp: choosing and closing files, options.
    void ChooseOldFile();
    void ChooseNewFile();
    std::optional<QString> OpenNewWithBak(const std::string& chosen);
    std::optional<QString> OpenSide(FileSide side, const std::string& path);
    void DiscardComparison(FileSide side);
    void CloseSide(FileSide side);
    bool CloseChildren();
    void SetOpenOldItem(bool enabled);
    bool OpenGivenFile(FileSide side, const std::string& path, const std::string& label,
                       void (TFileCommands::*choose)());

    // match_files.cpp: the comparison.
    void RunMatchFiles();
    bool ReopenReplacedFiles();
    bool ReopenIfReplaced(FileSide side);
    bool Reopen(FileSide side);
    std::int16_t ReadAllKeys();
    void RunMatchWindows();
    TMatchWindow* MakeMatchWindow(MatchSide side);
    void ConnectStatus(TMatchWindow* window);
    bool PassCompleted(const MatchOutcome& outcome);
    void OfferMatchAgain();
    void ReportReadFailure();
    void ShowSideBySide(TMatchWindow* left, TMatchWindow* right);

    // reload_files.cpp: files changed on disk.
    TMatchWindow* ActiveMatchWindow() const;
    void TellFileChanged(FileRole role, bool vanished);

    TMatchFrameWindow& Frame;
    QPointer<TMatchFrameWindow> FrameAlive;
    Settings& Options;
    SessionState& State;
    MatchSession& Session;
    CommandDialogs& Dialogs;
    int RunningCommands = 0;
    std::optional<FilePair> PendingComparison;
    OutOfStepNotice Notice;
    FileWatch Watch;  // the files of the comparison shown
};

}  // namespace zw
