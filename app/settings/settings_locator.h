#pragma once

#include <string>
#include <string_view>

namespace zw {

// Where the settings file is, decided here alone for the windows and the command line: the
// file "zwilin.ini" in the program's own directory.

// What the settings file's place depends on.
struct SettingsLookup {
    std::string ProgramDirectory;  // the program file's directory, with or without its final
                                   // '/'; empty means the current directory
};

// The directory of the program file: its path up to and including the last '/', or empty
// (the current directory) when there is none.
std::string ProgramDirectory(std::string_view programFile);

// The path of the settings file, to be read at start-up and written at exit.
std::string LocateSettingsFile(const SettingsLookup& lookup);

}  // namespace zw
