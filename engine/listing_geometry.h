#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/line_position.h"
#include "engine/listing_device.h"

namespace zw {

// Where the match pass lays out a listing. Rows are a row height apart in pixels: the pen
// starts at ListingOrigin, and each row begins at x = ListingLeft. The windows, the command
// line and the tests read rows back from pen positions through RowOf.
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

}  // namespace zw
