#include "app/cli/command_line.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/cli/cli_options.h"
#include "app/cli/output_stream.h"
#include "app/cli/print_output.h"
#include "app/cli/record_output.h"
#include "app/cli/spooled_input.h"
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

// Runs the key pass and one match pass, handing every record to the sink as it is laid
// out. Returns the exit status.
int Compare(Engine& engine, const Settings& settings, ListingSink& sink, OutputStream& out,
            const std::vector<std::string>& names) {
    const LineSource& oldSource = *engine.OldTable.Source;
    const LineSource& newSource = *engine.NewTable.Source;
    NeverCancel never;
    engine.AllocateKeyTables();
    if (engine.ReadAllKeys(never) < 0) return Trouble(InputProblem(names, oldSource, newSource));
    MeasuringDevice device(RowHeight);
    ListingWidths widths;
    ListingWriter writer(settings, device, sink, widths);
    const std::int16_t result = engine.RunMatchPass(writer, never);
    if (result < 0) return Trouble(InputProblem(names, oldSource, newSource));
    sink.EndListing();
    if (!out.Flush()) return Trouble(std::string("write error: ") + std::strerror(out.Error()));
    return result == 1 ? 0 : 1;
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
    if (options.Mode == CliOptions::Output::Records) {
        if (named) WriteLabelsRecord(out, HeaderName(options, 0), HeaderName(options, 1));
        RecordOutput records(out, RowHeight);
        BlockMarker marked(records, true);
        return Compare(engine, settings, marked, out, options.Files);
    }
    if (named) WritePrintHeader(out, HeaderName(options, 0), HeaderName(options, 1));
    const bool colors = UseColors(options.Coloring);
    TerminalDevice terminal(out, colors, settings.BoldForAdd != 0);
    PrintOutput print(settings, terminal);
    // Without colours the changed characters are not shown, so they are not looked for.
    BlockMarker marked(print, colors);
    return Compare(engine, settings, marked, out, options.Files);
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
