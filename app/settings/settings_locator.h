#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zw {

// Where the settings file "zwilin.ini" is, decided here alone for the windows and the command
// line. Beside the program when a file of that name is there, or when the program's directory
// is writable (a portable copy keeps its settings with it). Otherwise in the user's
// configuration directory: $XDG_CONFIG_HOME/zwilline/zwilin.ini, or
// $HOME/.config/zwilline/zwilin.ini when XDG_CONFIG_HOME is unset, empty or not absolute.
// Without a HOME either, it stays beside the program.

// The value of an environment variable, empty when it is not set.
std::string EnvironmentValue(const char* name);
// True when anything is at path, even a directory or a broken symbolic link.
bool EntryExists(const std::string& path);
// True when this process may create files in directory ("" is the current directory).
bool DirectoryWritable(const std::string& directory);

// What the settings file's place depends on. Apart from ProgramDirectory, the members default
// to this process's environment and file system; tests give their own.
struct SettingsLookup {
    std::string ProgramDirectory;  // the program file's directory, with or without its final
                                   // '/'; empty means the current directory
    std::string ConfigHome = EnvironmentValue("XDG_CONFIG_HOME");
    std::string Home = EnvironmentValue("HOME");
    std::function<bool(const std::string& path)> Exists = EntryExists;
    std::function<bool(const std::string& directory)> Writable = DirectoryWritable;
};

// The directory of the program file: its path up to and including the last '/', or empty
// (the current directory) when there is none.
std::string ProgramDirectory(std::string_view programFile);

// The path of the settings file, to be read at start-up and written at exit. The directories
// on the way to it need not exist yet: saving creates them.
std::string LocateSettingsFile(const SettingsLookup& lookup);

}  // namespace zw
