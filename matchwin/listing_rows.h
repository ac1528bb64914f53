#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/listing.h"

namespace zw {

// Which part of a comparison a match window shows. In two-window mode the New window is
// made first, then the Old window; in composite mode one window shows both files.
enum class MatchSide : std::int16_t { New = 0, Old = 1, Composite = 2 };

// The Old window leaves out added lines and the New window deleted ones.
bool Shows(MatchSide side, ListingKind kind);

// What a window draws of a record: the Old half of a two-text record in the Old window,
// the New half elsewhere, the whole text otherwise.
std::string_view TextFor(MatchSide side, const ListingRecord& record);

// The rows of one window over one listing: where each row begins. In two-window mode a
// difference's Old and New lines share rows, so the records are not in row order across
// sides; a window's own records are, and this index maps its row n to the first of them
// on that row. Painting starts there instead of walking the records above the view.
class ListingRows {
public:
    void Build(const Listing& listing, MatchSide side);
    // True when the index was built over these very records (not a later listing).
    bool BuiltFor(const Listing& listing) const;

    std::int64_t Count() const { return static_cast<std::int64_t>(starts_.size()); }
    // The index in the listing of the first record on `row` (0 <= row < Count()).
    std::size_t FirstRecord(std::int64_t row) const {
        return starts_[static_cast<std::size_t>(row)];
    }

private:
    std::vector<std::size_t> starts_;
    ListingStamp stamp_;  // the listing the index was built over
};

}  // namespace zw
