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

std::string_view TextFor(MatchSide side, const ListingLine& record) {
    return side == MatchSide::Old ? record.OldText() : record.NewText();
}

void ListingRows::Build(const Listing& listing, MatchSide side) {
    starts_.clear();
    bool rowOpen = false;  // the last shown record did not end its row
    for (std::size_t i = 0; i < listing.Lines.size(); ++i) {
        const ListingLine& record = listing.Lines[i];
        if (!Shows(side, record.Kind)) continue;
        if (!rowOpen) starts_.push_back(i);
        rowOpen = (record.Flags & CompleteLine) == 0;
    }
    records_ = listing.Lines.data();
    size_ = listing.Lines.size();
}

bool ListingRows::BuiltFor(const Listing& listing) const {
    return records_ == listing.Lines.data() && size_ == listing.Lines.size();
}

}  // namespace zw
