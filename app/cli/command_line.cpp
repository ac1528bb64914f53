#include "app/cli/command_line.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <limits>
#include <new>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "app/cli/cli_options.h"
#include "app/cli/common_head.h"
#include "app/cli/html_output.h"
#include "app/cli/output_stream.h"
#include "app/cli/print_output.h"
#include "app/cli/record_output.h"
#include "app/cli/spooled_input.h"
#include "app/cli/unified_output.h"
#include "app/settings/settings_file.h"
#include "app/settings/settings_locator.h"
#include "engine/engine.h"

namespace zw {
namespace {

// Rows of the measuring device: any height works, records report rows.
constexpr std::int64_t RowHeight = 16;

// A wrong argument, with the pointer to the help that peers give.
int UsageTrouble(const std::string& message) {
    Trouble(message);
    std::fputs("Try 'zwilline --help'.\n", stderr);
    return 2;
}

// Writes text to standard output; trouble when it cannot be written.
int PrintText(std::string_view text) {
    OutputStream out(stdout);
    out.Write(text);
    if (!out.Flush()) return Trouble(std::string("write error: ") + std::strerror(out.Error()));
    return 0;
}

std::string VersionText() {
    std::string text = "zwilline " ZW_VERSION "\n";
#ifdef ZW_QT_VERSION
    text += "Built with Qt " ZW_QT_VERSION "\n";
#endif
    return text;
}

std::string ProgramFile(const char* argv0) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string(argv0) : self.string();
}

// The settings file's values (or the defaults the engine set), then the options given.
void ApplyStartSettings(const CliOptions& options, const char* argv0, Settings& settings) {
    if (!options.UseDefaults) {
        const SettingsLookup lookup{.ProgramDirectory = ProgramDirectory(ProgramFile(argv0))};
        LoadSettings(settings, LocateSettingsFile(lookup));
    }
    for (const auto& change : options.Overrides) change(settings);
}

// The file whose source reports a problem, as "name: problem" with the name as given.
std::string InputProblem(const std::vector<std::string>& names, const LineSource& oldSource,
                         const LineSource& newSource) {
    if (!oldSource.ErrorText().empty()) return names[0] + ": " + oldSource.ErrorText();
    return names[1] + ": " + newSource.ErrorText();
}

// Opens the two files named, reading standard input and pipes through copies. Returns an
// empty text, or what went wrong.
std::string OpenInputs(const std::vector<std::string>& names, SpooledInputs& spooled,
                       LineSource& oldSource, LineSource& newSource) {
    for (auto [source, name] :
         {std::pair{&oldSource, &names[0]}, std::pair{&newSource, &names[1]}}) {
        const PreparedInput input = spooled.Prepare(*name);
        if (!input.Error.empty()) return *name + ": " + input.Error;
        if (!source->Open(input.Path)) return *name + ": " + source->ErrorText();
    }
    return {};
}

// What the header names each file: its label, or the file as given.
std::string HeaderName(const CliOptions& options, std::size_t side) {
    return side < options.Labels.size() ? options.Labels[side] : options.Files[side];
}

bool UseColors(CliOptions::Colors coloring) {
    if (coloring == CliOptions::Colors::Auto) return ::isatty(STDOUT_FILENO) == 1;
    return coloring == CliOptions::Colors::Always;
}

// Runs the key pass, the two files side by side: nothing here cancels it, and keying one
// file does not touch the other's table. 0, or 2 after reporting trouble.
int KeyBothFiles(Engine& engine, const Settings& settings, const std::vector<std::string>& names) {
    engine.AllocateKeyTables();
    std::int16_t oldResult = 0;
    std::exception_ptr oldFailure;
    std::thread oldPass([&] {
        try {
            NeverCancel never;
            oldResult = ReadKeys(engine.OldTable, settings, never);
        } catch (...) {
            oldFailure = std::current_exception();
        }
    });
    std::int16_t newResult = 0;
    try {
        NeverCancel never;
        newResult = ReadKeys(engine.NewTable, settings, never);
    } catch (...) {
        oldPass.join();
        throw;
    }
    oldPass.join();
    if (oldFailure) std::rethrow_exception(oldFailure);
    if (oldResult < 0 || newResult < 0) {
        return Trouble(InputProblem(names, *engine.OldTable.Source, *engine.NewTable.Source));
    }
    return 0;
}

// Runs one match pass, handing every record to the sink as it is laid out. Returns the
// pass's result (1: no difference listed, 0: some listed), or 2 after reporting trouble.
int MatchPass(Engine& engine, const Settings& settings, ListingSink& sink,
              const std::vector<std::string>& names) {
    NeverCancel never;
    MeasuringDevice device(RowHeight);
    ListingWidths widths;
    ListingWriter writer(settings, device, sink, widths);
    const std::int16_t result = engine.RunMatchPass(writer, never);
    if (result < 0) {
        return Trouble(InputProblem(names, *engine.OldTable.Source, *engine.NewTable.Source));
    }
    sink.EndListing();
    return result;
}

// The key pass and one match pass into the sink: the match pass's result, or 2.
int Compare(Engine& engine, const Settings& settings, ListingSink& sink,
            const std::vector<std::string>& names) {
    if (KeyBothFiles(engine, settings, names) == 2) return 2;
    return MatchPass(engine, settings, sink, names);
}

// Writes out what is left; the status, or trouble when the output could not be written.
int Finished(OutputStream& out, int status) {
    if (!out.Flush()) return Trouble(std::string("write error: ") + std::strerror(out.Error()));
    return status;
}

// A listing's exit status: 0 when no difference was listed, 1 when one was.
int ListingStatus(OutputStream& out, int result) {
    return result == 2 ? 2 : Finished(out, result == 1 ? 0 : 1);
}

// What a unified diff reads of a file named on the command line.
UnifiedFile UnifiedSide(const CliOptions& options, std::size_t side, const LineSource& source) {
    const std::string& name = options.Files[side];
    const bool labelled = side < options.Labels.size();
    return {
        name, source.Path(),
        labelled ? options.Labels[side] : DiffHeaderText(name, name == "-" ? "/dev/stdin" : name)};
}

int WriteUnified(const CliOptions& options, Engine& engine, Settings& settings, OutputStream& out) {
    UnifiedOutput unified(out, options.Context);
    if (std::string problem = unified.Start(UnifiedSide(options, 0, *engine.OldTable.Source),
                                            UnifiedSide(options, 1, *engine.NewTable.Source));
        !problem.empty()) {
        return Trouble(problem);
    }
    // The hunks come from the files' bytes, so the listing need not name every common line.
    settings.FullList = 0;
    if (Compare(engine, settings, unified, options.Files) == 2) return 2;
    if (std::string problem = unified.Finish(); !problem.empty()) return Trouble(problem);
    return Finished(out, unified.WroteHunk() ? 1 : 0);
}

// The report needs its totals and index before the listing, so a first match pass counts
// and a second one writes; neither keeps the listing.
int WriteHtml(const CliOptions& options, Engine& engine, const Settings& settings,
              OutputStream& out) {
    ReportSummary summary;
    if (KeyBothFiles(engine, settings, options.Files) == 2) return 2;
    if (MatchPass(engine, settings, summary, options.Files) == 2) return 2;
    const ReportHeading heading{HeaderName(options, 0), HeaderName(options, 1), ReportDateNow(),
                                OptionsInWords(settings)};
    HtmlOutput html(out, heading, summary,
                    settings.Composite != 0 ? HtmlLayout::Composite : HtmlLayout::SideBySide);
    BlockMarker marked(html, true);
    const int result = MatchPass(engine, settings, marked, options.Files);
    if (result == 2) return 2;
    html.Finish();
    return ListingStatus(out, result);
}

// Whether the common head of both files can be left out of the engine's passes, which then
// key and list only what follows it. Only the classic matching of a full listing lists that
// head as common pairs and nothing else about it: a short listing's runs and the unique-line
// anchors both span it.
bool HeadCanBeSkipped(const Settings& settings) {
    return settings.FullList != 0 && settings.Anchored == 0;
}

// Finds the common head and starts both files after it. 0, or 2 after reporting trouble.
int SkipCommonHead(Engine& engine, const std::vector<std::string>& names, CommonHead& head) {
    LineSource& oldSource = *engine.OldTable.Source;
    LineSource& newSource = *engine.NewTable.Source;
    if (!FindCommonHead(oldSource, newSource, head) || !oldSource.SkipHead(head.Bytes) ||
        !newSource.SkipHead(head.Bytes)) {
        return Trouble(InputProblem(names, oldSource, newSource));
    }
    return 0;
}

// Checks that the head was read from the files as they were keyed, and that the head and the
// rest together have no more lines than the engine can number. 0, or 2 after reporting.
int CheckCommonHead(Engine& engine, const CommonHead& head, const std::vector<std::string>& names) {
    for (auto [table, identity] :
         {std::pair{&engine.OldTable, &head.Old}, std::pair{&engine.NewTable, &head.New}}) {
        if (*identity != table->KeyedIdentity) {
            table->Source->ReportChanged();
        } else if (head.Lines + table->LineCount > std::numeric_limits<std::int32_t>::max()) {
            table->Source->ReportProblem("has more lines than can be compared");
        } else {
            continue;
        }
        return Trouble(InputProblem(names, *engine.OldTable.Source, *engine.NewTable.Source));
    }
    return 0;
}

// The listing as text: the common head straight from the file, then the engine's listing of
// the rest, numbered on from the head.
int WritePrint(const CliOptions& options, Engine& engine, const Settings& settings,
               OutputStream& out) {
    CommonHead head;
    const bool skipping = HeadCanBeSkipped(settings);
    if (skipping && SkipCommonHead(engine, options.Files, head) == 2) return 2;
    if (KeyBothFiles(engine, settings, options.Files) == 2) return 2;
    if (skipping && CheckCommonHead(engine, head, options.Files) == 2) return 2;
    const auto skipped = static_cast<LineNumber>(head.Lines);
    const LineNumber largest = engine.LargestLineNumber() + skipped;
    if (!PrintCommonHead(*engine.OldTable.Source, head, NumberColumnWidth(largest),
                         settings.TabSize, out)) {
        return Trouble(
            InputProblem(options.Files, *engine.OldTable.Source, *engine.NewTable.Source));
    }
    const bool colors = UseColors(options.Coloring);
    TerminalDevice terminal(out, colors, settings.BoldForAdd != 0);
    PrintOutput print(settings, terminal, skipped);
    // Without colours the changed characters are not shown, so they are not looked for.
    BlockMarker marked(print, colors);
    return ListingStatus(out, MatchPass(engine, settings, marked, options.Files));
}

// Opens both files and compares them.
int RunComparison(const CliOptions& options, const char* argv0) {
    Settings settings;
    Engine engine(settings);
    ApplyStartSettings(options, argv0, settings);
    SpooledInputs spooled;
    LineSource oldSource;
    LineSource newSource;
    if (std::string error = OpenInputs(options.Files, spooled, oldSource, newSource);
        !error.empty()) {
        return Trouble(error);
    }
    engine.OldTable.Source = &oldSource;
    engine.NewTable.Source = &newSource;
    OutputStream out(stdout);
    const bool named = !options.Labels.empty();
    switch (options.Mode) {
        case CliOptions::Output::Unified:
            return WriteUnified(options, engine, settings, out);
        case CliOptions::Output::Html:
            return WriteHtml(options, engine, settings, out);
        case CliOptions::Output::Records: {
            if (named) WriteLabelsRecord(out, HeaderName(options, 0), HeaderName(options, 1));
            RecordOutput records(out, RowHeight);
            BlockMarker marked(records, true);
            return ListingStatus(out, Compare(engine, settings, marked, options.Files));
        }
        default:
            break;
    }
    if (named) WritePrintHeader(out, HeaderName(options, 0), HeaderName(options, 1));
    return WritePrint(options, engine, settings, out);
}

}  // namespace

int Trouble(std::string_view message) {
    const std::string line = "zwilline: " + std::string(message) + "\n";
    std::fputs(line.c_str(), stderr);
    return 2;
}

std::optional<int> RunCommandLine(int argc, char** argv) {
    CliOptions options;
    if (std::string error = ParseCliOptions({argv + 1, argv + argc}, options); !error.empty()) {
        return UsageTrouble(error);
    }
    if (options.Asked == CliOptions::Request::Help) return PrintText(UsageText());
    if (options.Asked == CliOptions::Request::Version) return PrintText(VersionText());
    if (options.Mode == CliOptions::Output::Windows) return std::nullopt;
    try {
        return RunComparison(options, argv[0]);
    } catch (const std::bad_alloc&) {
        return Trouble("not enough memory to compare these files");
    }
}

}  // namespace zw
