#include "engine/line_table.h"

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
