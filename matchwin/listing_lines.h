#pragma once

#include <cstddef>
#include <optional>

#include "engine/line_table.h"
#include "engine/listing.h"
#include "matchwin/listing_rows.h"

namespace zw {

// The number the record gives its line in the file of role; NoLineNumber when the record
// holds no line of that file.
LineNumber NumberIn(const ListingRecord& record, FileRole role);

// The first record that lists line `line` of its file or, when a short listing left that
// line out, the next line of the file that it lists; nothing when the listing holds
// neither.
std::optional<std::size_t> FindLine(const Listing& listing, FileLine line);

// The first line of a file listed from record `first` on, as a window of side shows it:
// the Old window's Old lines, the New window's New lines, and in the composite window the
// New line of a record, or the Old line of a deleted one. Nothing when there is none.
std::optional<FileLine> FirstLineFrom(const Listing& listing, MatchSide side, std::size_t first);

}  // namespace zw
