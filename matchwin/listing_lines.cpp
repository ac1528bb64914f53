/*
 * Finds records of a listing by a file's line number, and the first file line a window shows from
 * a given record, by scanning records in order.
 */
#include "matchwin/listing_lines.h"

namespace zw {

LineNumber NumberIn(const ListingRecord& record, FileRole role) {
    return role == FileRole::Old ? record.OldNumber : record.NewNumber;
}

std::optional<std::size_t> FindLine(const Listing& listing, FileLine line) {
    for (std::size_t i = 0; i < listing.Size(); ++i) {
        const LineNumber number = NumberIn(listing.Line(i), line.Role);
        // Using >= means a line left out of the listing lands on the next line that is listed;
        // records without a line in that file are skipped.
        if (number != NoLineNumber && number >= line.Number) return i;
    }
    return std::nullopt;
}

std::optional<FileLine> FirstLineFrom(const Listing& listing, MatchSide side, std::size_t first) {
    for (std::size_t i = first; i < listing.Size(); ++i) {
        const ListingRecord& record = listing.Line(i);
        if (!Shows(side, record.Kind)) continue;
        // The composite window tests New before Old, so a record with both lines gives its New
        // line.
        if (side != MatchSide::Old && record.NewNumber != NoLineNumber) {
            return FileLine{FileRole::New, record.NewNumber};
        }
        if (side != MatchSide::New && record.OldNumber != NoLineNumber) {
            return FileLine{FileRole::Old, record.OldNumber};
        }
    }
    return std::nullopt;
}

}  // namespace zw
