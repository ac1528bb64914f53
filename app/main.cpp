#include "app/cli/command_line.h"

#if ZW_GUI
#include <QApplication>
#include <QFile>
#include <cstdlib>
#include <utility>

#include "app/cli/display_check.h"
#include "app/match_application.h"
#include "app/startup_prompt.h"
#endif

int main(int argc, char** argv) {
    // Help, version, listings and wrong arguments need no window, so they come before Qt.
    const zw::WindowStart start = zw::RunCommandLine(argc, argv);
    if (start.ExitStatus) return *start.ExitStatus;
#if ZW_GUI
    if (!zw::DisplayAvailable([](const char* name) { return std::getenv(name); })) {
        return zw::Trouble("cannot open a display; use --print for a text listing");
    }
    // The arguments are read already, so Qt sees none: a file named like one of Qt's own
    // options stays a file.
    int qtArgc = 1;
    QApplication qt(qtArgc, argv);
    // Lets the desktop match the windows to the installed desktop entry (its icon and name).
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.zwilline.Zwilline"));
    zw::MessageBoxPrompt prompt;
    zw::StartupOptions options;
    options.ProgramDirectory = QCoreApplication::applicationDirPath();
    options.InstanceName = zw::DefaultInstanceName();
    QStringList files;
    for (const std::string& file : start.Files) files << QFile::decodeName(file.c_str());
    options.Arguments = zw::AbsoluteArguments(files);
    zw::TMatchApplication application(std::move(options), prompt);
    return application.Run();
#else
    return zw::Trouble("built without windows; use --print for a text listing");
#endif
}
