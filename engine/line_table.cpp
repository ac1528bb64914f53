#include "engine/line_table.h"

#include <algorithm>
#include <limits>

#include "engine/line_key.h"

namespace zw {

namespace {

// Lines longer than this are keyed in pieces, with progress checked between them.
constexpr std::size_t KeyedPiece = 256 * KeyPieceBytes;

// Appends the key of the line read last; false when progress cancelled it.
bool AddKey(LineTable& table, const Settings& settings, ProgressCheck& progress) {
    const std::string_view line = table.Line;
    if (line.size() <= KeyedPiece) {
        table.Keys.push_back(PaddedLineKey(line, settings));
        return true;
    }
    PiecewiseLineKey key(settings);
    for (std::size_t at = 0; at < line.size(); at += KeyedPiece) {
        if (progress.CheckCancel() == Cancelled) return false;
        key.Add(line.substr(at, KeyedPiece));
    }
    table.Keys.push_back(key.Key());
    return true;
}

}  // namespace

ReadResult ReadLine(LineTable& table, ProgressCheck& progress) {
    if (table.Source == nullptr) return ReadResult::End;
    return table.Source->ReadLine(table.Line, &progress);
}

std::int16_t ReadKeys(LineTable& table, const Settings& settings, ProgressCheck& progress) {
    table.LineCount = 0;
    table.Keys.clear();
    if (table.Source == nullptr) return 0;
    if (!table.Source->Rewind()) return InputFailed;
    table.KeyedIdentity = table.Source->Identity();
    // Room for the keys of lines of 16 bytes on average: a hint only, the table still grows.
    constexpr std::int64_t MostReserved = std::int64_t{1} << 26;
    table.Keys.reserve(static_cast<std::size_t>(std::clamp<std::int64_t>(
        (table.KeyedIdentity.Size - table.Source->SkippedBytes()) / 16 + 1, 1, MostReserved)));
    for (;;) {
        const ReadResult result = ReadLine(table, progress);
        if (result == ReadResult::End) break;
        if (result == ReadResult::Error) return InputFailed;
        if (result == ReadResult::Cancelled) return Cancelled;
        if (table.LineCount == std::numeric_limits<std::int32_t>::max()) {
            table.Source->ReportProblem("has more lines than can be compared");
            return InputFailed;
        }
        if (!AddKey(table, settings, progress)) return Cancelled;
        ++table.LineCount;
        if (progress.CheckCancel() == Cancelled) return Cancelled;
    }
    // A file that changed while it was keyed would not match its keys when listed.
    if (table.Source->Identity() != table.KeyedIdentity) {
        table.Source->ReportChanged();
        return InputFailed;
    }
    return 0;
}

}  // namespace zw
