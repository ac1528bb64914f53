#pragma once

namespace zw {

// True when the arguments ask for the command-line mode (--print or --records), which runs
// without any window.
bool WantsCommandLine(int argc, char** argv);

// Runs the command-line mode and returns the exit status: 0 no difference, 1 differences
// listed, 2 trouble. A file named "-" is standard input; standard input and pipes are read
// through private copies (SpooledInputs). With labels (-L) the output first names the files.
int RunCommandLine(int argc, char** argv);

}  // namespace zw
