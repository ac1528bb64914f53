#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/settings.h"

namespace zw {

// What the command line asked for.
struct CliOptions {
    enum class Output { Print, Records };
    enum class Colors { Auto, Always, Never };

    Output Mode = Output::Print;
    Colors Coloring = Colors::Auto;
    bool UseDefaults = false;  // start from the built-in defaults, not the settings file
    std::vector<std::function<void(Settings&)>> Overrides;  // in the order given
    std::vector<std::string> Files;                         // Old, then New
    std::vector<std::string> Labels;  // -L, as in diff: names shown for Old, then New
};

// Parses the arguments after the program name, however many files they name (the windows
// start with none). Returns an empty text on success, or a one-line message naming the
// option that is wrong.
std::string ParseArguments(const std::vector<std::string>& args, CliOptions& options);

// ParseArguments for the command-line mode, which compares exactly two files.
std::string ParseCliOptions(const std::vector<std::string>& args, CliOptions& options);

}  // namespace zw
