#include "app/windows_entry.h"

#include <QApplication>
#include <string>
#include <utility>

#include "app/cli/command_line.h"
#include "app/cli/spooled_input.h"
#include "app/match_application.h"
#include "app/start_arguments.h"
#include "app/startup_prompt.h"

// C linkage keeps the name the executable looks up free of C++ decoration.
extern "C" __attribute__((visibility("default"))) int zwilline_run_windows(int argc, char** argv) {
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
}
