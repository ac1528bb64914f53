#pragma once

#include <QString>

#include "engine/listing.h"
#include "engine/listing_marks.h"
#include "matchwin/listing_rows.h"

namespace zw {

// The tooltip of a line that carries the marker, as `side`'s window shows record `index`:
// the other file's text (its first screenful of characters) and, when the line ends are
// what differs, the two line ends. Empty for a line without the marker.
QString MarkerTip(const Listing& listing, std::size_t index, const LineMarks& marks,
                  MatchSide side);

}  // namespace zw
