/*
 * Turns the argument list into a CliOptions. ParseCliOptions walks the arguments: anything not
 * starting with '-', a lone "-", and everything after "--" is a file. Each option goes first to
 * label parsing, then to -U/--unified=N parsing, then to the switch, request and number tables.
 * Setting changes are not applied here; they are queued in Overrides and run later in the order
 * given. CheckForm then checks the file count against the output mode, and UsageText builds --help
 * from the same tables.
 */
#include "app/cli/cli_options.h"

#include <charconv>
#include <span>
#include <string_view>

namespace zw {
namespace {

using Apply = std::function<void(CliOptions&)>;

// Options without a value.
struct Switch {
    // Matched against the whole argument exactly, never as a prefix.
    std::string_view name;
    std::string_view help;  // its line in --help; empty for a spelling another line covers
    Apply apply;
    std::string_view shownAs = {};  // the name in --help, when it is not simply name
};

// Options with a number, each overriding one setting.
struct NumberOption {
    std::string_view name;
    std::string_view help;
    // lowest and highest are inclusive bounds, checked by ApplyNumber and printed in --help as
    // "(lowest to highest)".
    long long lowest;
    long long highest;
    // Runs only when the queued override is applied to Settings, not while parsing.
    std::function<void(Settings&, long long)> set;
};

// Wraps a Settings change as an action that only queues it. The settings file is loaded first, so
// these changes win over it.
Apply Override(std::function<void(Settings&)> change) {
    return [change](CliOptions& options) { options.Overrides.push_back(change); };
}

Apply Coloring(CliOptions::Colors colors) {
    return [colors](CliOptions& o) { o.Coloring = colors; };
}

Apply Ask(CliOptions::Request request) {
    return [request](CliOptions& o) { o.Asked = request; };
}

// Every entry whose name equals the argument is applied, so several spellings such as "-u" and
// "--unified" can share one action. Plain --unified keeps Context as it is, by default 3, and
// plain --color means auto.
const Switch Switches[] = {
    {"--print", "list as text: Old and New line numbers, then the line",
     [](CliOptions& o) { o.Mode = CliOptions::Output::Print; }},
    {"--records", "list as JSON: one object on a line for each record",
     [](CliOptions& o) { o.Mode = CliOptions::Output::Records; }},
    {"--unified", "unified diff, N common lines around changes (3)",
     [](CliOptions& o) { o.Mode = CliOptions::Output::Unified; }, "-u, --unified[=N]"},
    {"-u", {}, [](CliOptions& o) { o.Mode = CliOptions::Output::Unified; }},
    {"--html", "write the listing as a self-contained HTML report",
     [](CliOptions& o) { o.Mode = CliOptions::Output::Html; }},
    {"--defaults", "start from the built-in settings, not the settings file",
     [](CliOptions& o) { o.UseDefaults = true; }},
    {"--color", "colour --print: auto (on a terminal), always or never",
     Coloring(CliOptions::Colors::Auto), "--color[=WHEN]"},
    {"--color=auto", {}, Coloring(CliOptions::Colors::Auto)},
    {"--color=always", {}, Coloring(CliOptions::Colors::Always)},
    {"--color=never", {}, Coloring(CliOptions::Colors::Never)},
    {"--ignore-case", "lines that differ only in letter case match",
     Override([](Settings& s) { s.IgnoreCase = 1; })},
    {"--no-ignore-case", "letter case counts", Override([](Settings& s) { s.IgnoreCase = 0; })},
    {"--ignore-space", "spaces and tabs do not count in comparisons",
     Override([](Settings& s) { s.IgnoreWSpace = 1; })},
    {"--no-ignore-space", "spaces and tabs count",
     Override([](Settings& s) { s.IgnoreWSpace = 0; })},
    {"--anchored", "match the lines unique in both files first",
     Override([](Settings& s) { s.Anchored = 1; })},
    {"--no-anchored", "match from the top only (the classic matching)",
     Override([](Settings& s) { s.Anchored = 0; })},
    {"--full-list", "list every common line", Override([](Settings& s) { s.FullList = 1; })},
    {"--no-full-list", "list only the first and last lines of common runs",
     Override([](Settings& s) { s.FullList = 0; })},
    {"--composite", "lay out the listing as the composite window does",
     Override([](Settings& s) { s.Composite = 1; })},
    {"--separate", "lay out the listing as the Old and New windows do",
     Override([](Settings& s) { s.Composite = 0; })},
};

// Options that end the reading of the arguments, listed last in --help.
const Switch Requests[] = {
    {"--help", "show this help and exit", Ask(CliOptions::Request::Help), "-h, --help"},
    {"-h", {}, Ask(CliOptions::Request::Help)},
    {"--version", "show the version and exit", Ask(CliOptions::Request::Version)},
};

// Each highest fits the field it is cast to; for example, 127 is the largest std::int8_t for
// TabSize.
const NumberOption NumberOptions[] = {
    {"--tab-size", "columns from one tab stop to the next", 1, 127,
     [](Settings& s, long long n) { s.TabSize = static_cast<std::int8_t>(n); }},
    {"--min-sync", "equal lines that end a difference block", 1, 65535,
     [](Settings& s, long long n) { s.MinSync = static_cast<std::int32_t>(n); }},
    {"--max-compare", "lines looked ahead for a match", 1, 2147483647,
     [](Settings& s, long long n) { SetLookAheadCount(s, n); }},
};

std::string ApplyNumber(const NumberOption& option, std::string_view text, CliOptions& options) {
    long long value = 0;
    // from_chars takes a leading '-' but no '+' or spaces. It stops at the first non-digit, so the
    // end check below rejects trailing text.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // For example, "12x" ends parsing at 'x' and gives "--tab-size: '12x' is not a number from 1
    // to 127". "0" passes parsing but fails lowest.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        value < option.lowest || value > option.highest) {
        return std::string(option.name) + ": '" + std::string(text) + "' is not a number from " +
               std::to_string(option.lowest) + " to " + std::to_string(option.highest);
    }
    // Copies set and the checked value into the queued change, so the number outlives the argument
    // text.
    options.Overrides.push_back([set = option.set, value](Settings& s) { set(s, value); });
    return {};
}

// Applies the option at args[i], moving i past a number given as the next argument. Returns
// an error message, or nothing; known tells whether the option exists.
std::string ApplyOption(const std::vector<std::string>& args, std::size_t& i, CliOptions& options,
                        bool& known) {
    const std::string_view arg = args[i];
    // Searches both tables without stopping at a match. Requests are kept apart only so that
    // --help lists them last.
    for (std::span<const Switch> table :
         {std::span<const Switch>(Switches), std::span<const Switch>(Requests)}) {
        for (const Switch& s : table) {
            if (arg == s.name) {
                s.apply(options);
                known = true;
            }
        }
    }
    for (const NumberOption& n : NumberOptions) {
        if (arg == n.name) {
            known = true;
            if (i + 1 >= args.size()) return std::string(n.name) + ": missing number";
            return ApplyNumber(n, args[++i], options);
        }
        // The '=' check keeps a longer name such as "--tab-sizes" from matching "--tab-size";
        // "--tab-size=4" takes "4".
        if (arg.starts_with(n.name) && arg.substr(n.name.size()).starts_with('=')) {
            known = true;
            return ApplyNumber(n, arg.substr(n.name.size() + 1), options);
        }
    }
    // Nothing matched: known stays false, and the caller reports the option as unknown.
    return {};
}

// -L LABEL, --label LABEL or --label=LABEL at args[i], moving i past the label; known
// tells whether args[i] is one. Returns an empty text, or what is wrong.
std::string ApplyLabel(const std::vector<std::string>& args, std::size_t& i, CliOptions& options,
                       bool& known) {
    const std::string_view arg = args[i];
    constexpr std::string_view Joined = "--label=";
    // "--label=" with nothing after it adds an empty label.
    if (arg.starts_with(Joined)) {
        options.Labels.emplace_back(arg.substr(Joined.size()));
    } else if (arg == "-L" || arg == "--label") {
        if (i + 1 >= args.size()) return std::string(arg) + ": missing label";
        options.Labels.push_back(args[++i]);
    } else {
        return {};
    }
    known = true;
    // Checked after adding, so the third label given is the one rejected.
    if (options.Labels.size() > 2) return "at most two labels, for OLD and NEW";
    return {};
}

// --unified=N, -U N or -UN at args[i], moving i past a number given on its own; known tells
// whether args[i] is one. Returns an empty text, or what is wrong.
std::string ApplyContext(const std::vector<std::string>& args, std::size_t& i, CliOptions& options,
                         bool& known) {
    const std::string_view arg = args[i];
    std::string_view text;
    // 10 is the length of "--unified="; plain "--unified" does not start with it and reaches the
    // switch table instead.
    if (arg.starts_with("--unified=")) {
        text = arg.substr(10);
    } else if (arg == "-U") {
        if (i + 1 >= args.size()) return "-U: missing number";
        text = args[++i];
    } else if (arg.starts_with("-U")) {
        text = arg.substr(2);
    } else {
        return {};
    }
    known = true;
    // The mode is set before the number is checked, but a bad number returns an error anyway.
    options.Mode = CliOptions::Output::Unified;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), options.Context);
    // A negative count such as "-U-1" parses but is rejected here.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        options.Context < 0) {
        // Names the option as written: the first 9 characters "--unified", or "-U". For example,
        // "-Uabc" gives "-U: 'abc' is not a number of lines".
        return std::string(arg.substr(0, arg.starts_with("--") ? 9 : 2)) + ": '" +
               std::string(text) + "' is not a number of lines";
    }
    return {};
}

// The files the form of the command needs, and no listing option without a listing.
std::string CheckForm(const CliOptions& options, const std::string& firstOption) {
    // A listing needs exactly two files, and any listing option is allowed with it.
    if (options.Mode != CliOptions::Output::Windows) {
        if (options.Files.size() != 2) return "expected two files, OLD and NEW";
        return {};
    }
    // Only reached when no listing mode was chosen, so an option given before --print is not held
    // against it.
    if (!firstOption.empty())
        return firstOption + ": only with --print, --records, --unified or --html";
    // No file opens the windows empty; one file, or more than two, is rejected.
    if (options.Files.size() == 1 || options.Files.size() > 2) {
        return "expected two files, OLD and NEW, or none";
    }
    return {};
}

void AddUsageLine(std::string& text, std::string_view name, std::string_view help) {
    // Pads names to column 22, so help texts line up. A name of 22 or more characters gets a
    // single space.
    constexpr std::size_t Column = 22;
    text.append("  ").append(name);
    text.append(name.size() < Column ? Column - name.size() : 1, ' ');
    text.append(help).append("\n");
}

void AddSwitchLines(std::string& text, std::span<const Switch> table) {
    for (const Switch& s : table) {
        // Entries with empty help are other spellings and are skipped; shownAs, such as "-u,
        // --unified[=N]", replaces the name.
        if (!s.help.empty()) AddUsageLine(text, s.shownAs.empty() ? s.name : s.shownAs, s.help);
    }
}

}  // namespace

std::string ParseCliOptions(const std::vector<std::string>& args, CliOptions& options) {
    bool optionsEnded = false;
    std::string firstOption;  // the first option that only a listing takes
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // A lone "-" is shorter than 2, so it is a file, which command_line.cpp reads as standard
        // input.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            options.Files.emplace_back(arg);
            continue;
        }
        // Only the first "--" ends the options; a later one is taken as a file name.
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        bool known = false;
        // Labels come first and skip the checks below, so they never become firstOption and the
        // windows accept them.
        if (std::string e = ApplyLabel(args, i, options, known); !e.empty()) return e;
        if (known) continue;  // labels name the files in either form
        // Checked before the tables so that "-U…" and "--unified=N" are taken here, with their
        // number.
        if (std::string e = ApplyContext(args, i, options, known); !e.empty()) return e;
        if (!known) {
            if (std::string e = ApplyOption(args, i, options, known); !e.empty()) return e;
        }
        if (!known) return "unknown option '" + std::string(arg) + "'";
        // Like diff, help and version are given at once, whatever follows them.
        if (options.Asked != CliOptions::Request::Run) return {};
        // Records the first option seen while no listing mode is chosen yet. CheckForm rejects it
        // only if no listing mode follows.
        if (firstOption.empty() && options.Mode == CliOptions::Output::Windows) firstOption = arg;
    }
    return CheckForm(options, firstOption);
}

std::string UsageText() {
    std::string text =
        "Usage: zwilline [OLD NEW]\n"
        "       zwilline --print|--records|--unified|--html [options] OLD NEW\n"
        "Compare two text files line by line. Without one of these four the\n"
        "windows open, and compare OLD with NEW at once when both are given.\n"
        "A file named - is standard input; pipes such as <(command) work too.\n"
        "\n"
        "Options:\n";
    // Help order: switches, number options with their ranges, the fixed forms, then the requests
    // last.
    AddSwitchLines(text, Switches);
    for (const NumberOption& n : NumberOptions) {
        AddUsageLine(text, std::string(n.name) + " N",
                     std::string(n.help) + " (" + std::to_string(n.lowest) + " to " +
                         std::to_string(n.highest) + ")");
    }
    AddUsageLine(text, "-U N", "as --unified=N");
    AddUsageLine(text, "-L, --label LABEL", "names OLD, given again NEW, in titles and listings");
    AddUsageLine(text, "--", "what follows are files, even names that begin with -");
    AddSwitchLines(text, Requests);
    text +=
        "\n"
        "Settings: zwilin.ini beside the program when it is there or that folder is\n"
        "writable, else $XDG_CONFIG_HOME/zwilline/zwilin.ini (~/.config/zwilline/).\n"
        "\n"
        "Exit status: 0 if the files match, 1 if differences were listed (with\n"
        "--unified: if a hunk was written, so also for files that differ only in\n"
        "their bytes), 2 if trouble, such as an unreadable file or a wrong argument.\n";
    return text;
}

}  // namespace zw
