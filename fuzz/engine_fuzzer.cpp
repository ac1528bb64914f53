// libFuzzer target for the comparison engine. Each input holds a header of option bytes
// and two byte strings, the Old and the New file. The target keys both files, lays out
// the listing with every search strategy and traps when a property that holds for every
// input is broken:
// - with the full listing on, every line of each file is listed exactly once, in order;
// - every listed text is its line as read, a blank before it and its tabs expanded;
// - rows without line numbers are padding rows or separator rows, where those belong;
// - the result is 1 exactly when no line was listed as Old-only or New-only, always 1 for
//   files that read the same, and (without the ignore options) only for those;
// - the Scan, Indexed and Adaptive searches give the same listing (Scan where it is cheap).

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/listing_device.h"

namespace zw {
namespace {

constexpr std::int64_t RowHeight = 16;
constexpr std::size_t HeaderSize = 7;

// Header bits of byte 0.
constexpr std::uint8_t IgnoreCaseBit = 1;
constexpr std::uint8_t IgnoreSpaceBit = 2;
constexpr std::uint8_t CompositeBit = 4;
constexpr std::uint8_t FullListBit = 8;
constexpr std::uint8_t SameFilesBit = 16;  // the New file is a copy of the Old file
constexpr std::uint8_t AdaptiveBit = 32;   // also run the strategy the program uses
constexpr std::uint8_t AnchoredBit = 64;   // the anchored matching

void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "engine_fuzzer: %s\n", what);
    __builtin_trap();
}

// One fuzz input, decoded.
struct FuzzCase {
    Settings Options;
    bool RunAdaptive = false;
    std::string_view Old;
    std::string_view New;
};

// MinSync: mostly 0..9, sometimes far beyond any run in the input.
std::int32_t DecodeMinSync(std::uint8_t byte) {
    static constexpr std::int32_t Large[] = {16, 100, 65535,
                                             std::numeric_limits<std::int32_t>::max()};
    return byte < 0xF0 ? byte % 10 : Large[byte & 3];
}

// The look-ahead count: mostly 1..301, sometimes wider than any input (up to the widest
// that the settings hold).
std::int64_t DecodeLookAheadCount(std::uint16_t value) {
    static constexpr std::int64_t Large[] = {1001, 65536, (1 << 24) + 1, std::int64_t{1} << 31};
    return value < 0xF000 ? value % 301 + 1 : Large[value & 3];
}

// Header: flags, TabSize, MinSync, the look-ahead count (2 bytes), the Old file's share of
// the rest in 65535ths (2 bytes, so that mutating the text keeps the split in proportion).
FuzzCase Decode(const std::uint8_t* data, std::size_t size) {
    FuzzCase c;
    const std::uint8_t flags = data[0];
    c.Options.IgnoreCase = (flags & IgnoreCaseBit) != 0;
    c.Options.IgnoreWSpace = (flags & IgnoreSpaceBit) != 0;
    c.Options.Composite = (flags & CompositeBit) != 0;
    c.Options.FullList = (flags & FullListBit) != 0;
    c.RunAdaptive = (flags & AdaptiveBit) != 0;
    c.Options.Anchored = (flags & AnchoredBit) != 0;
    c.Options.TabSize = static_cast<std::int8_t>(data[1]);
    c.Options.MinSync = DecodeMinSync(data[2]);
    SetLookAheadCount(c.Options,
                      DecodeLookAheadCount(static_cast<std::uint16_t>(data[3] << 8 | data[4])));
    const std::string_view rest(reinterpret_cast<const char*>(data) + HeaderSize,
                                size - HeaderSize);
    if (flags & SameFilesBit) {
        c.Old = c.New = rest;
    } else {
        const std::size_t fraction = static_cast<std::size_t>(data[5] << 8 | data[6]);
        const std::size_t split = rest.size() * fraction / 65535;
        c.Old = rest.substr(0, split);
        c.New = rest.substr(split);
    }
    return c;
}

// The two compared files, in one temporary directory per process, overwritten by every
// input and removed when the process ends normally. The sources are kept from one input
// to the next so that their read buffers are allocated once.
class FilePair {
public:
    FilePair() {
        std::string pattern = (TemporaryRoot() / "zw-fuzz-XXXXXX").string();
        Require(::mkdtemp(pattern.data()) != nullptr, "cannot make a temporary directory");
        dir_ = pattern;
        oldPath_ = (dir_ / "old").string();
        newPath_ = (dir_ / "new").string();
    }
    ~FilePair() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    // Writes both files and opens them for reading.
    void Write(std::string_view oldBytes, std::string_view newBytes) {
        WriteFile(oldPath_, oldBytes);
        WriteFile(newPath_, newBytes);
        Require(OldSource.Open(oldPath_) && NewSource.Open(newPath_),
                "cannot open a temporary file");
    }

    LineSource OldSource;
    LineSource NewSource;

private:
    // Memory-backed when the system has it: writing both files to a disk for every input
    // would take most of the run's time.
    static std::filesystem::path TemporaryRoot() {
        std::error_code ignored;
        if (std::getenv("TMPDIR") == nullptr && ::access("/dev/shm", W_OK) == 0 &&
            std::filesystem::is_directory("/dev/shm", ignored)) {
            return "/dev/shm";
        }
        return std::filesystem::temp_directory_path();
    }

    static void WriteFile(const std::string& path, std::string_view bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        Require(static_cast<bool>(out.flush()), "cannot write a temporary file");
    }

    std::filesystem::path dir_;
    std::string oldPath_;
    std::string newPath_;
};

// Every line of the file as the engine's reader delivers it.
std::vector<std::string> ReadLines(LineSource& source) {
    Require(source.Rewind(), "cannot rewind a temporary file");
    std::vector<std::string> lines;
    std::string_view line;
    ReadResult result;
    while ((result = source.ReadLine(line)) == ReadResult::Line) lines.emplace_back(line);
    Require(result == ReadResult::End, "reading a temporary file failed");
    return lines;
}

// What a record's text must be for each line: a blank, then the line, tabs expanded.
std::vector<std::string> ListedTexts(const std::vector<std::string>& lines, std::int8_t tabSize) {
    std::vector<std::string> texts;
    texts.reserve(lines.size());
    for (const std::string& line : lines) {
        std::string text = " " + line;
        ExpandTabs(text, 1, tabSize);
        texts.push_back(std::move(text));
    }
    return texts;
}

struct Pass final : ListingSink {
    void Store(const ListingLine& record) override { Records.push_back(record); }

    std::int16_t Result = 0;
    std::vector<ListingLine> Records;
};

// One store-mode match pass, each started from the same synchronisation state so that
// the passes can be compared.
Pass MatchPass(Engine& engine, const Settings& settings, SearchStrategy strategy,
               const SyncState& initial) {
    engine.SetSearchStrategy(strategy);
    engine.Sync = initial;
    ListingWidths widths;
    MeasuringDevice device(RowHeight);
    Pass pass;
    ListingWriter writer(settings, device, pass, widths);
    NeverCancel never;
    pass.Result = engine.RunMatchPass(writer, never);
    return pass;
}

bool SameRecord(const ListingLine& a, const ListingLine& b) {
    return a.PenX == b.PenX && a.PenY == b.PenY && a.Kind == b.Kind && a.Flags == b.Flags &&
           a.OldNumber == b.OldNumber && a.NewNumber == b.NewNumber && a.Text == b.Text &&
           a.SeparatorAt == b.SeparatorAt;
}

bool SamePass(const Pass& a, const Pass& b) {
    if (a.Result != b.Result || a.Records.size() != b.Records.size()) return false;
    for (std::size_t i = 0; i < a.Records.size(); ++i) {
        if (!SameRecord(a.Records[i], b.Records[i])) return false;
    }
    return true;
}

// Walks the line numbers of one file through the records: each number listed must be
// the next line of the file, with its text.
class NumberWalk {
public:
    explicit NumberWalk(const std::vector<std::string>& texts) : texts_(texts) {}

    void Visit(LineNumber number, std::string_view text, bool fullList) {
        if (number == NoLineNumber) return;
        Require(number > listed_, "a line is listed twice or out of order");
        Require(number <= texts_.size(), "a line number beyond the end of its file");
        Require(!fullList || number == listed_ + 1, "a line is left out of the full listing");
        Require(text == texts_[static_cast<std::size_t>(IndexOf(number))],
                "a record's text is not its line as read");
        listed_ = number;
    }
    bool ListedAll() const { return listed_ == texts_.size(); }

private:
    const std::vector<std::string>& texts_;
    std::size_t listed_ = 0;
};

// A record without line numbers: a padding row of a two-window difference, or (in a
// short listing) the separator row standing for left-out common lines.
void CheckUnnumbered(const ListingLine& record, const Settings& settings) {
    if (record.Kind == ListingKind::Common) {
        Require(!settings.FullList, "a separator row in a full listing");
        Require(record.Text == SeparatorRow, "a common row without line numbers");
        return;
    }
    Require(!settings.Composite, "a padding row in the composite listing");
    Require(record.Text == PaddingRow, "an unnumbered block row that is not padding");
}

void CheckRecords(const Pass& pass, const Settings& settings,
                  const std::vector<std::string>& oldTexts,
                  const std::vector<std::string>& newTexts) {
    NumberWalk oldWalk(oldTexts);
    NumberWalk newWalk(newTexts);
    const bool fullList = settings.FullList != 0;
    const bool ignoring = settings.IgnoreCase || settings.IgnoreWSpace;
    bool differenceListed = false;
    for (const ListingLine& record : pass.Records) {
        Require((record.Flags & CompleteLine) != 0, "a record that does not end its row");
        const bool twoTexts = (record.Flags & TwoTexts) != 0;
        Require(!twoTexts || (ignoring && record.Kind == ListingKind::Common),
                "a two-text record where the texts must be equal");
        if (record.OldNumber == 0 && record.NewNumber == 0) {
            CheckUnnumbered(record, settings);
            continue;
        }
        switch (record.Kind) {
            case ListingKind::Common:
                Require(record.OldNumber != 0 && record.NewNumber != 0,
                        "a common line lacks a number");
                break;
            case ListingKind::OldOnly:
                Require(record.NewNumber == 0, "an Old-only line with a New number");
                differenceListed = true;
                break;
            case ListingKind::NewOnly:
                Require(record.OldNumber == 0, "a New-only line with an Old number");
                differenceListed = true;
                break;
        }
        oldWalk.Visit(record.OldNumber, record.OldText(), fullList);
        newWalk.Visit(record.NewNumber, record.NewText(), fullList);
    }
    if (fullList) Require(oldWalk.ListedAll() && newWalk.ListedAll(), "lines missing at the end");
    Require(pass.Result == (differenceListed ? 0 : 1), "the result does not match the listing");
}

void CheckResult(const Pass& pass, const Settings& settings,
                 const std::vector<std::string>& oldLines,
                 const std::vector<std::string>& newLines) {
    Require(pass.Result == 0 || pass.Result == 1, "a match pass of two readable files failed");
    const bool same = oldLines == newLines;
    if (same) Require(pass.Result == 1, "files that read the same are reported different");
    if (!settings.IgnoreCase && !settings.IgnoreWSpace) {
        Require(same || pass.Result == 0, "different files are reported the same");
    }
}

// The Scan search tries every candidate of the look-ahead window, so with a wide window and
// a long MinSync its cost grows with the cube of the line count: on such inputs it would
// only measure the fuzzer's patience. It is the reference wherever it is cheap.
bool ScanIsCheap(const Engine& engine, const Settings& settings) {
    const double lines = static_cast<double>(engine.OldTable.LineCount) + engine.NewTable.LineCount;
    const double window = std::min(static_cast<double>(LookAheadCount(settings)), lines);
    const double depth = std::clamp(static_cast<double>(settings.MinSync), 1.0, lines);
    return lines * window * depth <= double{1 << 22};
}

FilePair& Files() {
    static FilePair files;
    return files;
}

void Run(const FuzzCase& c) {
    FilePair& files = Files();
    files.Write(c.Old, c.New);
    Settings settings;
    Engine engine(settings);
    settings = c.Options;
    engine.OldTable.Source = &files.OldSource;
    engine.NewTable.Source = &files.NewSource;
    engine.AllocateKeyTables();
    NeverCancel never;
    Require(engine.ReadAllKeys(never) == 0, "the key pass failed");

    const SyncState initial = engine.Sync;
    const bool scanIsCheap = ScanIsCheap(engine, settings);
    const Pass reference = MatchPass(
        engine, settings, scanIsCheap ? SearchStrategy::Scan : SearchStrategy::Indexed, initial);
    const std::vector<std::string> oldLines = ReadLines(files.OldSource);
    const std::vector<std::string> newLines = ReadLines(files.NewSource);
    Require(oldLines.size() == static_cast<std::size_t>(engine.OldTable.LineCount) &&
                newLines.size() == static_cast<std::size_t>(engine.NewTable.LineCount),
            "the key pass counted other lines than the reader delivers");
    CheckResult(reference, settings, oldLines, newLines);
    CheckRecords(reference, settings, ListedTexts(oldLines, settings.TabSize),
                 ListedTexts(newLines, settings.TabSize));

    if (scanIsCheap) {
        Require(SamePass(reference, MatchPass(engine, settings, SearchStrategy::Indexed, initial)),
                "the Scan and Indexed searches list differently");
    }
    Require(SamePass(reference, MatchPass(engine, settings, SearchStrategy::Windowed, initial)),
            "the Windowed search lists differently");
    if (c.RunAdaptive || !scanIsCheap) {
        Require(SamePass(reference, MatchPass(engine, settings, SearchStrategy::Adaptive, initial)),
                "the Adaptive search lists differently");
    }
}

}  // namespace
}  // namespace zw

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < zw::HeaderSize) return 0;
    zw::Run(zw::Decode(data, size));
    return 0;
}
