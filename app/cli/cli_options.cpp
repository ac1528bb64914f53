#include "app/cli/cli_options.h"

#include <charconv>
#include <string_view>

namespace zw {
namespace {

using Apply = std::function<void(CliOptions&)>;

// Options without a value.
struct Switch {
    std::string_view name;
    Apply apply;
};

// Options with a number, each overriding one setting.
struct NumberOption {
    std::string_view name;
    long long lowest;
    long long highest;
    std::function<void(Settings&, long long)> set;
};

Apply Override(std::function<void(Settings&)> change) {
    return [change](CliOptions& options) { options.Overrides.push_back(change); };
}

const Switch Switches[] = {
    {"--print", [](CliOptions& o) { o.Mode = CliOptions::Output::Print; }},
    {"--records", [](CliOptions& o) { o.Mode = CliOptions::Output::Records; }},
    {"--defaults", [](CliOptions& o) { o.UseDefaults = true; }},
    {"--color", [](CliOptions& o) { o.Coloring = CliOptions::Colors::Auto; }},
    {"--color=auto", [](CliOptions& o) { o.Coloring = CliOptions::Colors::Auto; }},
    {"--color=always", [](CliOptions& o) { o.Coloring = CliOptions::Colors::Always; }},
    {"--color=never", [](CliOptions& o) { o.Coloring = CliOptions::Colors::Never; }},
    {"--ignore-case", Override([](Settings& s) { s.IgnoreCase = 1; })},
    {"--no-ignore-case", Override([](Settings& s) { s.IgnoreCase = 0; })},
    {"--ignore-space", Override([](Settings& s) { s.IgnoreWSpace = 1; })},
    {"--no-ignore-space", Override([](Settings& s) { s.IgnoreWSpace = 0; })},
    {"--full-list", Override([](Settings& s) { s.FullList = 1; })},
    {"--no-full-list", Override([](Settings& s) { s.FullList = 0; })},
    {"--composite", Override([](Settings& s) { s.Composite = 1; })},
    {"--separate", Override([](Settings& s) { s.Composite = 0; })},
};

const NumberOption NumberOptions[] = {
    {"--tab-size", 1, 127,
     [](Settings& s, long long n) { s.TabSize = static_cast<std::int8_t>(n); }},
    {"--min-sync", 1, 65535,
     [](Settings& s, long long n) { s.MinSync = static_cast<std::int32_t>(n); }},
    // The count as the user sees it; the setting holds the count minus one.
    {"--max-compare", 1, 2147483647,
     [](Settings& s, long long n) { s.MaxCompare = static_cast<std::int32_t>(n - 1); }},
};

std::string ApplyNumber(const NumberOption& option, std::string_view text, CliOptions& options) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        value < option.lowest || value > option.highest) {
        return std::string(option.name) + ": '" + std::string(text) + "' is not a number from " +
               std::to_string(option.lowest) + " to " + std::to_string(option.highest);
    }
    options.Overrides.push_back([set = option.set, value](Settings& s) { set(s, value); });
    return {};
}

// -L LABEL, --label LABEL or --label=LABEL at args[i], moving i past the label; known
// tells whether args[i] is one. Returns an empty text, or what is wrong.
std::string ApplyLabel(const std::vector<std::string>& args, std::size_t& i, CliOptions& options,
                       bool& known) {
    const std::string_view arg = args[i];
    constexpr std::string_view Joined = "--label=";
    if (arg.starts_with(Joined)) {
        options.Labels.emplace_back(arg.substr(Joined.size()));
    } else if (arg == "-L" || arg == "--label") {
        if (i + 1 >= args.size()) return std::string(arg) + ": missing label";
        options.Labels.push_back(args[++i]);
    } else {
        return {};
    }
    known = true;
    if (options.Labels.size() > 2) return "at most two labels, for OLD and NEW";
    return {};
}

}  // namespace

std::string ParseArguments(const std::vector<std::string>& args, CliOptions& options) {
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            options.Files.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        bool known = false;
        if (std::string e = ApplyLabel(args, i, options, known); !e.empty()) return e;
        for (const Switch& s : Switches) {
            if (arg == s.name) {
                s.apply(options);
                known = true;
            }
        }
        for (const NumberOption& n : NumberOptions) {
            if (arg == n.name) {
                if (i + 1 >= args.size()) return std::string(n.name) + ": missing number";
                if (std::string e = ApplyNumber(n, args[++i], options); !e.empty()) return e;
                known = true;
            } else if (arg.starts_with(n.name) && arg.substr(n.name.size()).starts_with('=')) {
                if (std::string e = ApplyNumber(n, arg.substr(n.name.size() + 1), options);
                    !e.empty()) {
                    return e;
                }
                known = true;
            }
        }
        if (!known) return "unknown option '" + std::string(arg) + "'";
    }
    return {};
}

std::string ParseCliOptions(const std::vector<std::string>& args, CliOptions& options) {
    if (std::string error = ParseArguments(args, options); !error.empty()) return error;
    if (options.Files.size() != 2) return "expected two files, OLD and NEW";
    return {};
}

}  // namespace zw
