#include "app/cli/command_line.h"

#if ZW_GUI
#include <QApplication>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "app/cli/spooled_input.h"
#include "app/match_application.h"
#include "app/start_arguments.h"
#include "app/startup_prompt.h"
#else
#include <cstdio>
#endif

int main(int argc, char** argv) {
    // The command-line mode runs without any window, so it comes before Qt.
    if (zw::WantsCommandLine(argc, argv)) return zw::RunCommandLine(argc, argv);
#if ZW_GUI
    QApplication qt(argc, argv);
    // Copies of standard input and pipes last until the windows close, or until the running
    // copy that took them over has opened them.
    zw::SpooledInputs spooled;
    zw::StartupOptions options;
    if (const std::string error =
            zw::StartArguments({argv + 1, argv + argc}, spooled, options.Arguments);
        !error.empty()) {
        std::fputs(("zwilline: " + error + "\n").c_str(), stderr);
        return 2;
    }
    zw::MessageBoxPrompt prompt;
    options.ProgramDirectory = QCoreApplication::applicationDirPath();
    options.InstanceName = zw::DefaultInstanceName();
    zw::TMatchApplication application(std::move(options), prompt);
    return application.Run();
#else
    std::fputs("usage: zwilline --print|--records [options] OLD NEW\n", stderr);
    return 2;
#endif
}
