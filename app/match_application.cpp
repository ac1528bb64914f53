#include "app/match_application.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QScreen>
#include <QShortcut>
#include <QTimer>
#include <cstdio>
#include <utility>

#include "app/command_dialogs.h"
#include "app/file_commands.h"
#include "app/file_drops.h"
#include "app/frame_geometry.h"
#include "app/frame_window.h"
#include "app/recent_menu.h"
#include "app/settings/settings_file.h"
#include "app/share_commands.h"
#include "app/start_arguments.h"
#include "app/startup_prompt.h"
#include "common/command_keys.h"

namespace zw {

TMatchApplication::TMatchApplication(StartupOptions options, StartupPrompt& prompt)
    : Startup(std::move(options)), Prompt(prompt), Instance(Startup.InstanceName) {
    connect(&Instance, &SingleInstance::Activated, this, &TMatchApplication::BringToFront);
    connect(this, &TMatchApplication::ArgumentsReceived, this,
            &TMatchApplication::CompareArguments);
}

TMatchApplication::~TMatchApplication() { delete Frame; }

int TMatchApplication::Run() {
    if (const std::optional<int> early = Start()) return *early;
    const int status = QApplication::exec();
    Shutdown();
    return status;
}

std::optional<int> TMatchApplication::Start() {
    const SingleInstance::Role role = Instance.HandOverOrListen(Startup.Arguments);
    if (role == SingleInstance::Role::HandedOver) return 0;
    if (role == SingleInstance::Role::Alone) {
        std::fputs("zwilline: the running copy does not answer; starting a new one\n", stderr);
    }
    if (!QtRunTimeSupported(qVersion())) {
        Prompt.Tell(kQtTooOldMessage);
        return 1;
    }
    Paths = ProgramFilesIn(Startup.ProgramDirectory);
    if (!RequiredFilePresent(Paths.HelpPath)) return 1;
    if (CanOpenForReading(Paths.FontPath)) {
        AddFont();
    } else if (!Prompt.AskOkCancel(MissingFileMessage(Paths.FontPath))) {
        return 1;
    }
    State.SettingsFileExisted = LoadSettings(Options, Paths.SettingsPath);
    Memory = LoadRemembered(Paths.SettingsPath);
    MemoryAtStart = Memory;
    InitMainWindow();
    Started = true;
    CompareArguments(Startup.Arguments);
    return std::nullopt;
}

// False when the file is missing and the user chose Cancel; OK goes on without it.
bool TMatchApplication::RequiredFilePresent(const QString& path) {
    return CanOpenForReading(path) || Prompt.AskOkCancel(MissingFileMessage(path));
}

// The font is only for this program and lasts until Shutdown removes it.
void TMatchApplication::AddFont() {
    FontId = QFontDatabase::addApplicationFont(Paths.FontPath);
    State.FontAdded = FontId != -1;
}

void TMatchApplication::InitMainWindow() {
    Frame = new TMatchFrameWindow(Options, State, Paths.HelpPath, Startup.ShowSplash);
    // Closing the frame destroys it at once; the message loop ends with the last window.
    Frame->setAttribute(Qt::WA_DeleteOnClose);
    Frame->installEventFilter(this);
    RestoreFramePlace();
    InitAccelerators();
    InitFileCommands();
}

void TMatchApplication::InitFileCommands() {
    CommandDialogs* dialogs = Startup.Dialogs;
    if (dialogs == nullptr) {
        OwnDialogs = std::make_unique<FrameDialogs>(*Frame, Options, State);
        dialogs = OwnDialogs.get();
    }
    Commands = std::make_unique<TFileCommands>(*Frame, Options, State, Session, *dialogs);
    Sharing = std::make_unique<TShareCommands>(*Frame, Options, State, Session, *dialogs);
    connect(Commands.get(), &TFileCommands::ComparisonHandled, &Instance,
            &SingleInstance::ReleaseHandOvers);
    connect(Commands.get(), &TFileCommands::FilesShown, this,
            [this](const std::string& oldPath, const std::string& newPath) {
                AddRecentPair(Memory.Recent, {oldPath, newPath});
            });
    new RecentMenu(*Frame, Memory.Recent, [commands = Commands.get()](const RecentPair& pair) {
        commands->CompareFiles({pair.OldPath, pair.NewPath, {}, {}});
    });
    new FileDrops(*Frame, *Commands, *dialogs);
}

// The frame goes where it was last, within the screen's available area as it is now; the
// first run keeps the place the frame chose for itself.
void TMatchApplication::RestoreFramePlace() {
    const FramePlace& place = Memory.Frame;
    if (place.Known) {
        const QRect wanted(place.X, place.Y, place.Width, place.Height);
        QScreen* screen = QGuiApplication::screenAt(wanted.center());
        if (screen == nullptr) screen = QGuiApplication::primaryScreen();
        Frame->setGeometry(ClipToArea(wanted, screen->availableGeometry()));
    }
    if (place.Known && place.Maximised) {
        Frame->showMaximized();
    } else {
        Frame->show();
    }
}

void TMatchApplication::RememberFramePlace() {
    const bool maximised = Frame->isMaximized();
    const QRect normal = maximised ? Frame->normalGeometry() : Frame->geometry();
    if (normal.isEmpty()) return;
    Memory.Frame = {true, normal.x(), normal.y(), normal.width(), normal.height(), maximised};
}

// Arguments that name the Old and the New file (see StartArguments) are compared from the
// event loop, once the frame is up and whatever handed them over has returned.
void TMatchApplication::CompareArguments(const QStringList& arguments) {
    const std::optional<FilePair> files = RequestedFiles(arguments);
    if (!files) {
        Instance.ReleaseHandOvers();
        return;
    }
    QTimer::singleShot(0, this, [this, files = *files] {
        if (Commands) {
            Commands->CompareFiles(files);
        } else {
            Instance.ReleaseHandOvers();
        }
    });
}

void TMatchApplication::InitAccelerators() {
    for (const auto& [id, keys] : CommandKeys) {
        const QString text = QString::fromLatin1(keys.data(), qsizetype(keys.size()));
        auto* shortcut = new QShortcut(QKeySequence(text, QKeySequence::PortableText), Frame);
        connect(shortcut, &QShortcut::activated, Frame,
                [frame = Frame.data(), id = id] { frame->Command(id); });
    }
}

// The frame's place is taken as it closes: a closed frame is deleted at once.
bool TMatchApplication::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Frame && event->type() == QEvent::Close) RememberFramePlace();
    return QObject::eventFilter(watched, event);
}

// Restores the frame if it was minimised and raises it, or the dialog that is running in it.
void TMatchApplication::BringToFront(const QStringList& arguments) {
    if (Frame) {
        if (Frame->isMinimized())
            Frame->setWindowState(Frame->windowState() & ~Qt::WindowMinimized);
        Frame->show();
    }
    QWidget* front = QApplication::activeModalWidget();
    if (front == nullptr) front = Frame;
    if (front != nullptr) {
        front->raise();
        front->activateWindow();
    }
    emit ArgumentsReceived(arguments);
}

void TMatchApplication::Shutdown() {
    if (!Started) return;
    Started = false;
    delete Frame;
    Sharing.reset();
    Commands.reset();
    OwnDialogs.reset();
    Session.Shutdown(State);
    SaveSettingsIfNeeded();
    if (FontId != -1) QFontDatabase::removeApplicationFont(FontId);
    FontId = -1;
}

// The options are written as SettingsNeedSaving says; what is remembered, when it changed.
void TMatchApplication::SaveSettingsIfNeeded() {
    const bool options = SettingsNeedSaving(State.SettingsChanged, State.SettingsFileExisted);
    const bool saved = (!options || SaveSettings(Options, Paths.SettingsPath)) &&
                       (Memory == MemoryAtStart || SaveRemembered(Memory, Paths.SettingsPath));
    if (!saved) {
        Prompt.Tell(QStringLiteral("Unable to write the settings file %1")
                        .arg(QFile::decodeName(Paths.SettingsPath.c_str())));
    }
}

}  // namespace zw
