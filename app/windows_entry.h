#pragma once

// The one function through which the Qt-free executable hands over to the windows, which it
// loads from a shared module only when they are to open (listings never load Qt).
namespace zw {

// The name the executable looks up in the module.
inline constexpr const char* WindowsEntryName = "zwilline_run_windows";

// Opens the windows for the program's arguments, already checked by the command line, and
// returns the program's exit status when they close.
using WindowsEntry = int (*)(int argc, char** argv);

}  // namespace zw
