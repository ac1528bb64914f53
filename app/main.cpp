#include "app/cli/command_line.h"

#if ZW_GUI
#include <QApplication>
#include <utility>

#include "app/match_application.h"
#include "app/startup_prompt.h"
#else
#include <cstdio>
#endif

int main(int argc, char** argv) {
    // The command-line mode runs without any window, so it comes before Qt.
    if (zw::WantsCommandLine(argc, argv)) return zw::RunCommandLine(argc, argv);
#if ZW_GUI
    QApplication qt(argc, argv);
    zw::MessageBoxPrompt prompt;
    zw::StartupOptions options;
    options.ProgramDirectory = QCoreApplication::applicationDirPath();
    options.InstanceName = zw::DefaultInstanceName();
    options.Arguments = zw::AbsoluteArguments(QCoreApplication::arguments().mid(1));
    zw::TMatchApplication application(std::move(options), prompt);
    return application.Run();
#else
    std::fputs("usage: zwilline --print|--records [options] OLD NEW\n", stderr);
    return 2;
#endif
}
