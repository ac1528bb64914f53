#include <optional>

#include "app/cli/command_line.h"

#if ZW_GUI
#include <QApplication>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "app/cli/display_check.h"
#include "app/cli/spooled_input.h"
#include "app/match_application.h"
#include "app/start_arguments.h"
#include "app/startup_prompt.h"
#endif

int main(int argc, char** argv) {
    // Help, version, listings and wrong arguments need no window, so they come before Qt.
    if (const std::optional<int> status = zw::RunCommandLine(argc, argv)) return *status;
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
    // Copies of standard input and pipes last until the windows close, or until the running
    // copy that took them over has opened them.
    zw::SpooledInputs spooled;
    zw::StartupOptions options;
    if (const std::string error =
            zw::StartArguments({argv + 1, argv + argc}, spooled, options.Arguments);
        !error.empty()) {
        return zw::Trouble(error);
    }
    zw::MessageBoxPrompt prompt;
    options.ProgramDirectory = QCoreApplication::applicationDirPath();
    options.InstanceName = zw::DefaultInstanceName();
    zw::TMatchApplication application(std::move(options), prompt);
    return application.Run();
#else
    return zw::Trouble("built without windows; use --print for a text listing");
#endif
}
