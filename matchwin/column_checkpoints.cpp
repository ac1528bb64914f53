#include "matchwin/column_checkpoints.h"

#include <algorithm>

namespace zw {

TextPosition ColumnCheckpoints::Before(std::string_view text, std::int64_t column) {
    if (column < Spacing) return {};
    std::vector<std::size_t>& table = tables_[text.data()];
    if (table.empty()) table.push_back(0);
    const auto wanted = static_cast<std::size_t>(column / Spacing);
    while (table.size() <= wanted && table.back() < text.size()) {
        const auto last = static_cast<std::int64_t>(table.size() - 1);
        const TextPosition next = AdvanceColumns(text, {table.back(), last * Spacing}, Spacing);
        // A text that ends before the next checkpoint has none there.
        if (next.Column < (last + 1) * Spacing) break;
        table.push_back(next.Byte);
    }
    // A shorter view of the same bytes (a line without its line end) stops before the end.
    std::size_t k = std::min(wanted, table.size() - 1);
    while (table[k] > text.size()) --k;
    return {table[k], static_cast<std::int64_t>(k) * Spacing};
}

}  // namespace zw
