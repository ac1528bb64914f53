/*
 * Decides which records a window shows and which text it draws. It also builds the row index by
 * keeping the first shown record of each row.
 */
#include "matchwin/listing_rows.h"

namespace zw {

bool Shows(MatchSide side, ListingKind kind) {
    switch (side) {
        case MatchSide::Old:
            return kind != ListingKind::NewOnly;
        case MatchSide::New:
            return kind != ListingKind::OldOnly;
        case MatchSide::Composite:
            break;
    }
    return true;
}

std::string_view TextFor(MatchSide side, const ListingRecord& record) {
    return side == MatchSide::Old ? record.OldText() : record.NewText();
}

void ListingRows::Build(const Listing& listing, MatchSide side) {
    starts_.clear();
    bool rowOpen = false;  // the last shown record did not end its row
    for (std::size_t i = 0; i < listing.Size(); ++i) {
        const ListingRecord& record = listing.Line(i);
        if (!Shows(side, record.Kind)) continue;
        // A record opens a row only when the previous shown record ended one, so a record without
        // CompleteLine pulls the next shown record onto its row.
        if (!rowOpen) starts_.push_back(i);
        rowOpen = (record.Flags & CompleteLine) == 0;
    }
    stamp_ = listing.Stamp();
}

bool ListingRows::BuiltFor(const Listing& listing) const { return stamp_ == listing.Stamp(); }

}  // namespace zw
