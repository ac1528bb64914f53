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

// The columns [first, first + count) of a text as drawn, and where the text ends. Only the
// bytes up to the end of the range are looked at, so a line of megabytes costs a screenful
// of characters plus a count of the columns left of the view.
struct VisibleText {
    QString Characters;        // what columns first.. show (shorter at the end of the text)
    std::int64_t Columns = 0;  // the text's width in columns when it ends within the range;
                               // else a width past the range (its remaining bytes counted)
};

// A character's start in a text and the column it is shown in.
struct TextPosition {
    std::size_t Byte = 0;
    std::int64_t Column = 0;
};

// With `from`, a position at or before column `first` known from an earlier count
// (ColumnCheckpoints), counting starts there instead of at the text's start.
VisibleText VisibleColumns(std::string_view bytes, std::int64_t first, std::int64_t count,
                           TextPosition from = {});

// The position `columns` columns after `from`, or the text's end when that comes first.
TextPosition AdvanceColumns(std::string_view bytes, TextPosition from, std::int64_t columns);

}  // namespace zw
