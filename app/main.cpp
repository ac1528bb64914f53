#include <cstdio>

#include "app/cli/command_line.h"

int main(int argc, char** argv) {
    if (zw::WantsCommandLine(argc, argv)) return zw::RunCommandLine(argc, argv);
    std::fputs("usage: zwilline --print|--records [options] OLD NEW\n", stderr);
    return 2;
}
