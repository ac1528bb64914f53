#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

#include "app/frame_window.h"
#include "app/match_session.h"
#include "app/program_files.h"
#include "app/settings/remembered.h"
#include "app/single_instance.h"
#include "common/session_state.h"
#include "engine/settings.h"

namespace zw {

class CommandDialogs;
class StartupPrompt;
class TFileCommands;
class TShareCommands;

// How one run of the program starts.
struct StartupOptions {
    QString ProgramDirectory;  // where the settings, help and font files are looked for
    QString InstanceName;      // the single-copy socket (DefaultInstanceName() for the program)
    QStringList Arguments;     // handed to the running copy when there is one; two files
                               // (see StartArguments) are compared at once
    bool ShowSplash = true;    // false skips the two-second start-up picture (tests)
    CommandDialogs* Dialogs = nullptr;  // answers the commands' dialogs (tests); nullptr:
                                        // the real dialogs and message boxes
};

// The application object: owns the process-wide Settings, SessionState and MatchSession,
// makes sure only one copy runs, checks the files the program needs, and runs the frame
// window with its file and match commands. Started with two files, or handed two by a later
// copy, it compares them. Needs a QApplication; several may exist one after another in one
// process.
class TMatchApplication : public QObject {
    Q_OBJECT
public:
    TMatchApplication(StartupOptions options, StartupPrompt& prompt);
    ~TMatchApplication() override;

    // Start-up, message loop and shutdown; returns the exit code.
    int Run();

    // Start-up up to the shown frame. Returns an exit code when the program is to end at
    // once: 0 when a running copy took over, 1 when the user gave up on a missing file.
    // A running copy that does not answer is left alone (this start says so on standard
    // error) and this copy runs by itself.
    std::optional<int> Start();

    // Closes what the run opened, in order: the frame if it is still there, the engine's
    // tables and listing, the New and the Old file, the settings file when it needs saving,
    // the font.
    void Shutdown();

    Settings& GetSettings() { return Options; }
    SessionState& GetSessionState() { return State; }
    MatchSession& GetMatchSession() { return Session; }
    TFileCommands* FileCommands() const { return Commands.get(); }
    TMatchFrameWindow* MainWindow() const { return Frame; }
    const ProgramFiles& Files() const { return Paths; }
    const Remembered& Remembers() const { return Memory; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // A later copy of the program was started with these arguments.
    void ArgumentsReceived(const QStringList& arguments);

private:
    bool RequiredFilePresent(const QString& path);
    void AddFont();
    void InitMainWindow();
    void InitAccelerators();
    void InitFileCommands();
    void CompareArguments(const QStringList& arguments);
    void BringToFront(const QStringList& arguments);
    void SaveSettingsIfNeeded();
    void RestoreFramePlace();
    void RememberFramePlace();

    StartupOptions Startup;
    StartupPrompt& Prompt;
    ProgramFiles Paths;
    Settings Options;
    SessionState State;
    MatchSession Session{Options};  // before the settings are read: it sets their defaults
    SingleInstance Instance;
    QPointer<TMatchFrameWindow> Frame;
    std::unique_ptr<CommandDialogs> OwnDialogs;  // the real dialogs, unless the options give some
    std::unique_ptr<TFileCommands> Commands;
    std::unique_ptr<TShareCommands> Sharing;
    Remembered Memory;         // the recent pairs and the frame's place, kept in the settings file
    Remembered MemoryAtStart;  // as read, so the file is written only when something changed
    int FontId = -1;           // the font added for the run, -1 when none
    bool Started = false;
};

}  // namespace zw
