#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/listing.h"

namespace zw {

// What a listing holds, counted once when it is laid out: the differences (each a block of
// consecutive records that are not Common), the lines they delete and add, and whether
// some common pair matched only under the options. Padding rows count as no line.
struct ListingSummary {
    std::int64_t Deleted = 0;  // lines of the Old file only
    std::int64_t Added = 0;    // lines of the New file only
    bool TextsDiffer = false;  // a listed common pair has two texts (see TwoTexts)
    // For each difference in listing order, the index of its first record and of the record
    // just past its end.
    std::vector<std::size_t> DifferenceStarts;
    std::vector<std::size_t> DifferenceEnds;

    std::int64_t Differences() const { return static_cast<std::int64_t>(DifferenceEnds.size()); }
    // The 1-based number of the difference that holds record `index` or comes after it;
    // 0 when no difference does.
    std::int64_t DifferenceAt(std::size_t index) const;
};

ListingSummary SummariseListing(const Listing& listing);

}  // namespace zw
