#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "matchwin/display_text.h"

namespace zw {

// Where every Spacing-th column of the long texts drawn starts, so that a view far to the
// right of a line of gigabytes counts its columns from a nearby checkpoint instead of from
// the line's start. A text's table is built as far as it is asked for and kept until Clear();
// texts are known by the address of their first byte, so the texts must stay in place and
// unchanged until then (a window clears it with each new listing).
class ColumnCheckpoints {
public:
    static constexpr std::int64_t Spacing = 4096;

    // The last checkpoint of text at or before column: a character start and its column.
    TextPosition Before(std::string_view text, std::int64_t column);
    void Clear() { tables_.clear(); }

private:
    // Byte of column k * Spacing at index k, as far as built.
    std::unordered_map<const char*, std::vector<std::size_t>> tables_;
};

}  // namespace zw
