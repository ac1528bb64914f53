#include <cstdlib>
#include <optional>

#include "app/cli/command_line.h"

#if ZW_GUI
#include "app/cli/display_check.h"
#include "app/windows_loader.h"
#endif

// The executable holds no Qt: help, version, listings and wrong arguments are answered
// without loading it, and the windows come from a module loaded only when they open.
int main(int argc, char** argv) {
    if (const std::optional<int> status = zw::RunCommandLine(argc, argv)) return *status;
#if ZW_GUI
    if (!zw::DisplayAvailable([](const char* name) { return std::getenv(name); })) {
        return zw::Trouble("cannot open a display; use --print for a text listing");
    }
    return zw::RunWindows(argc, argv);
#else
    return zw::Trouble("built without windows; use --print for a text listing");
#endif
}
