#include "engine/line_table.h"

#include <algorithm>
#include <limits>

#include "engine/line_key.h"

namespace zw {

ReadResult ReadLine(LineTable& table) {
    if (table.Source == nullptr) return ReadResult::End;
    return table.Source->ReadLine(table.Line);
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
        const ReadResult result = ReadLine(table);
        if (result == ReadResult::End) break;
        if (result == ReadResult::Error) return InputFailed;
        if (table.LineCount == std::numeric_limits<std::int32_t>::max()) {
            table.Source->ReportProblem("has more lines than can be compared");
            return InputFailed;
        }
        table.Keys.push_back(PaddedLineKey(table.Line, settings));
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
