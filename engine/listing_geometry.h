#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/line_position.h"
#include "engine/listing_device.h"

namespace zw {

// Where the match pass lays out a listing. Rows are a row height apart in pixels: the pen
// starts at ListingOrigin, and each row begins at x = ListingLeft. The windows and the
// command line read rows back from pen positions through RowOf.
using Pixel = std::int64_t;
using Row = std::int64_t;

inline constexpr Pixel ListingLeft = 2;  // the left margin of every row
inline constexpr Pixel ListingTop = 10;  // the top of the first row
inline constexpr PenPosition ListingOrigin{ListingLeft, ListingTop};

// The row laid out at pen y `penY`; a pen above the first row counts as row 0, and a row
// height below 1 as 1.
constexpr Row RowOf(Pixel penY, Pixel rowHeight) {
    return std::max<Row>(0, (penY - ListingTop) / std::max<Pixel>(1, rowHeight));
}

// The pen y of the top of `row`.
constexpr Pixel PenYOf(Row row, Pixel rowHeight) { return ListingTop + row * rowHeight; }

// A line-number column is a blank and the number right-aligned; a row without a line of
// that file may show the column as blanks. All rows of a listing have columns of the same
// width, so that their texts start in one column.
inline constexpr std::size_t NarrowestNumberColumn = 6;

// The width in characters of each line-number column of a listing whose largest line
// number is `largest`: room for a blank and that number, and never below six characters.
constexpr std::size_t NumberColumnWidth(LineNumber largest) {
    std::size_t digits = 1;
    for (LineNumber rest = largest; rest >= 10; rest /= 10) ++digits;
    return std::max(NarrowestNumberColumn, digits + 1);
}

}  // namespace zw
