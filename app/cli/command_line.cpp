#include "app/cli/command_line.h"

#include <cstdio>
#include <string_view>

namespace zw {

bool WantsCommandLine(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--print" || arg == "--records") return true;
    }
    return false;
}

int RunCommandLine(int, char**) {
    std::fputs("zwilline: the comparison engine is not built yet\n", stderr);
    return 2;
}

}  // namespace zw
