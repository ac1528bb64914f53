#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zw {

// What is left for the windows once the command line has been read.
struct WindowStart {
    // When set, the program ends at once with this status.
    std::optional<int> ExitStatus = {};
    // Otherwise the windows open on these: none, or Old and New.
    std::vector<std::string> Files = {};
};

// Reads the arguments and does everything that needs no window: the help, the version, a
// listing (--print, --records; exit status 0 no difference, 1 differences listed, 2 trouble),
// or a complaint about arguments it cannot use (status 2). Runs before any Qt object exists.
WindowStart RunCommandLine(int argc, char** argv);

// Writes "zwilline: message" as one line to standard error; returns 2, the status for trouble.
int Trouble(std::string_view message);

}  // namespace zw
