/*
 * Counts a listing's differences in one pass over its records, noting where each run of non-Common
 * records starts and ends and how many Old and New lines it holds. DifferenceAt then
 * binary-searches those ends.
 */
#include "engine/listing_summary.h"

#include <algorithm>

namespace zw {

std::int64_t ListingSummary::DifferenceAt(std::size_t index) const {
    // The ends are exclusive, so the first end above `index` belongs to the block holding it or
    // the next one. For example, with ends {5, 9} and index 5, this finds 9 and gives 2.
    const auto found = std::upper_bound(DifferenceEnds.begin(), DifferenceEnds.end(), index);
    if (found == DifferenceEnds.end()) return 0;
    return static_cast<std::int64_t>(found - DifferenceEnds.begin()) + 1;
}

ListingSummary SummariseListing(const Listing& listing) {
    ListingSummary summary;
    for (std::size_t i = 0; i < listing.Size(); ++i) {
        const ListingRecord& record = listing.Line(i);
        if (record.Kind == ListingKind::Common) {
            summary.TextsDiffer = summary.TextsDiffer || (record.Flags & TwoTexts) != 0;
            continue;
        }
        const bool firstOfBlock = i == 0 || listing.Line(i - 1).Kind == ListingKind::Common;
        if (firstOfBlock) summary.DifferenceStarts.push_back(i);
        // Padding rows carry no line number, so they add to neither count.
        if (record.OldNumber != NoLineNumber) ++summary.Deleted;
        if (record.NewNumber != NoLineNumber) ++summary.Added;
        const bool lastOfBlock =
            i + 1 == listing.Size() || listing.Line(i + 1).Kind == ListingKind::Common;
        if (lastOfBlock) summary.DifferenceEnds.push_back(i + 1);
    }
    return summary;
}

}  // namespace zw
