#pragma once

#include <QString>
#include <cstdint>
#include <string_view>

namespace zw {

// Listing text is raw bytes from the compared files. On screen each character takes one
// column: a UTF-8 sequence is one character, and every byte that does not form part of a
// valid sequence is a character of its own, shown as U+FFFD. Control bytes (NUL included)
// are shown as their control pictures, a tab kept inside a quoted literal as a blank, so
// nothing in a line is drawn as nothing.

// The columns [first, first + count) of a text as drawn, and how many columns the whole
// text takes. Only the requested columns are converted, so a line of megabytes costs one
// pass over its bytes and a screenful of characters.
struct VisibleText {
    QString Characters;         // what columns first.. show (shorter at the end of the text)
    std::int64_t Columns = 0;   // columns of the whole text
};

VisibleText VisibleColumns(std::string_view bytes, std::int64_t first, std::int64_t count);

}  // namespace zw
