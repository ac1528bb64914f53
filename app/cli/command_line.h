#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zw {

// Reads the arguments and does everything that needs no window: the help, the version, a
// listing (--print, --records; exit status 0 no difference, 1 differences listed, 2 trouble),
// or a complaint about arguments it cannot use (status 2). Returns the program's exit status,
// or nothing when the windows are to open. Runs before any Qt object exists.
std::optional<int> RunCommandLine(int argc, char** argv);

// Writes "zwilline: message" as one line to standard error; returns 2, the status for trouble.
int Trouble(std::string_view message);

}  // namespace zw
