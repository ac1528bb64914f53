#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/settings.h"

namespace zw {

// What the command line asked for.
struct CliOptions {
    enum class Output { Windows, Print, Records, Unified, Html };
    enum class Colors { Auto, Always, Never };
    enum class Request { Run, Help, Version };

    Request Asked = Request::Run;  // Help and Version end the reading of the arguments
    Output Mode = Output::Windows;
    Colors Coloring = Colors::Auto;
    std::int64_t Context = 3;  // common lines around each hunk of a unified diff
    bool UseDefaults = false;  // start from the built-in defaults, not the settings file
    std::vector<std::function<void(Settings&)>> Overrides;  // in the order given
    std::vector<std::string> Files;                         // Old, then New
    std::vector<std::string> Labels;  // -L, as in diff: names shown for Old, then New
};

// Parses the arguments after the program name. Returns an empty text on success, or a
// one-line message naming the option that is wrong. The windows take no options but labels,
// and either no file or two; a listing (--print, --records, --unified, --html) takes exactly
// two.
std::string ParseCliOptions(const std::vector<std::string>& args, CliOptions& options);

// The text of --help: the forms of the command, one line for each option, the exit statuses.
std::string UsageText();

}  // namespace zw
