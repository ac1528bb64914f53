#pragma once

#include <QString>
#include <cstddef>

#include "engine/listing.h"
#include "matchwin/listing_rows.h"

namespace zw {

// What a screen reader is told about a match window's current row, so that the listing can
// be followed without its colours: the line numbers, whether the line was deleted, added or
// is in both files, and the start of its text as the window shows it.
QString RowDescription(const ListingRecord& record, MatchSide side);

// The record that is the window's current row: the first record of a difference among the
// `span` records from `top` (navigation leaves a row of context above one), else the first
// of them that the window shows.
std::size_t CurrentRecord(const Listing& listing, MatchSide side, std::size_t top,
                          std::size_t span);

}  // namespace zw
