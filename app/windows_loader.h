#pragma once

namespace zw {

// The file name of the module that holds the windows.
inline constexpr const char* WindowsModuleName = "zwilline-windows.so";

// Loads the windows' module and runs them with the program's arguments. The module is looked
// for beside the executable (a build folder), then in ../lib/zwilline from the executable's
// folder (an installation). Returns the windows' exit status, or reports trouble (2) when
// the module cannot be found or loaded.
int RunWindows(int argc, char** argv);

}  // namespace zw
