#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/listing_device.h"

namespace zw::test {

inline constexpr std::int64_t RowHeight = 16;

// A file in a fresh temporary directory, removed with the fixture.
class TempFiles {
public:
    TempFiles() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zw-test-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
    }
    ~TempFiles() { std::filesystem::remove_all(dir_); }
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::filesystem::path Dir() const { return dir_; }

private:
    std::filesystem::path dir_;
};

// The records of one comparison of two byte strings, as the match pass lays them out.
// Cancels at the n-th check.
class CancelAt final : public ProgressCheck {
public:
    explicit CancelAt(int n) : left_(n) {}
    std::int16_t CheckCancel() override { return --left_ <= 0 ? Cancelled : 0; }

private:
    int left_;
};

struct Comparison {
    std::int16_t Result = 0;
    std::vector<ListingLine> Records;
    ListingWidths Widths;
    LineNumber LargestLineNumber = NoLineNumber;  // as the listing was told at its start
};

// A record of a listing as the sink was given it.
inline ListingLine CopyOf(const ListingRecord& record) {
    ListingLine line;
    CopyRecord(record, line);
    return line;
}

// A listing that holds these records.
inline Listing ListingFrom(const std::vector<ListingLine>& records) {
    Listing listing;
    for (const ListingLine& record : records) listing.Store(record);
    return listing;
}

inline Comparison Compare(const std::string& oldBytes, const std::string& newBytes,
                          const Settings& options,
                          SearchStrategy strategy = SearchStrategy::Adaptive) {
    TempFiles files;
    LineSource oldSource;
    LineSource newSource;
    oldSource.Open(files.Write("old", oldBytes));
    newSource.Open(files.Write("new", newBytes));
    Settings settings;
    Engine engine(settings);
    settings = options;
    engine.SetSearchStrategy(strategy);
    engine.OldTable.Source = &oldSource;
    engine.NewTable.Source = &newSource;
    NeverCancel never;
    Comparison comparison;
    engine.AllocateKeyTables();
    comparison.Result = engine.ReadAllKeys(never);
    if (comparison.Result < 0) return comparison;
    Listing listing;
    MeasuringDevice device(RowHeight);
    ListingWriter writer(settings, device, listing, listing.Widths);
    comparison.Result = engine.RunMatchPass(writer, never);
    for (std::size_t i = 0; i < listing.Size(); ++i) {
        comparison.Records.push_back(CopyOf(listing.Line(i)));
    }
    comparison.Widths = listing.Widths;
    comparison.LargestLineNumber = listing.LargestLineNumber;
    return comparison;
}

template <typename Record>
std::int64_t RowOf(const Record& record) {
    return (record.PenY - 10) / RowHeight;
}

// "kind old new row text" with the line end left out, e.g. "O 3 0 2 C".
template <typename Record>
std::string Describe(const Record& record) {
    static const char* const Kinds = "CON";
    std::string text(record.Text);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    if (!text.empty() && text.front() == ' ') text.erase(0, 1);
    return std::string(1, Kinds[static_cast<int>(record.Kind)]) + " " +
           std::to_string(record.OldNumber) + " " + std::to_string(record.NewNumber) + " " +
           std::to_string(RowOf(record)) + " " + text;
}

inline std::vector<std::string> Describe(const std::vector<ListingLine>& records) {
    std::vector<std::string> out;
    for (const ListingLine& record : records) out.push_back(Describe(record));
    return out;
}

inline std::vector<std::string> Describe(const Listing& listing) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < listing.Size(); ++i) out.push_back(Describe(listing.Line(i)));
    return out;
}

// One line per letter: "ABC" becomes "A\nB\nC\n".
inline std::string Letters(const std::string& letters) {
    std::string out;
    for (char c : letters) {
        out += c;
        out += '\n';
    }
    return out;
}

}  // namespace zw::test
