#include "matchwin/listing_navigator.h"

#include <algorithm>
#include <limits>

namespace zw {
namespace {

constexpr std::size_t none = static_cast<std::size_t>(-1);
// The running maximum before the window's first record.
constexpr std::int64_t NoPenY = std::numeric_limits<std::int64_t>::min();

bool IsCommon(const ListingLine& record) { return record.Kind == ListingKind::Common; }

}  // namespace

bool IsDifference(MatchSide side, ListingKind kind) {
    switch (side) {
        case MatchSide::Old:
            return kind == ListingKind::OldOnly;
        case MatchSide::New:
            return kind == ListingKind::NewOnly;
        case MatchSide::Composite:
            break;
    }
    return kind != ListingKind::Common;
}

std::optional<NavigationTarget> TargetOf(const Listing& listing, std::size_t index,
                                         std::int64_t context, std::int64_t rowHeight) {
    if (index >= listing.Lines.size()) return std::nullopt;
    const std::int64_t row = RowOf(listing.Lines[index].PenY, rowHeight);
    return NavigationTarget{index, context, std::max<std::int64_t>(0, row - context)};
}

std::optional<NavigationTarget> ListingNavigator::Find(const Listing& listing, MatchSide side,
                                                       NavigationCommand command,
                                                       std::int64_t topRow,
                                                       std::int64_t rowHeight) {
    Prepare(listing, side);
    const std::size_t first = FirstInView(topRow, rowHeight);
    std::size_t found = none;
    std::int64_t context = 0;
    switch (command) {
        case NavigationCommand::NextDifference:
            // The record at the top counts as the current one, with the rest of its difference.
            if (first < size_) found = nextDifference_[nextCommon_[first + 1]];
            context = 1;
            break;
        case NavigationCommand::NextMatch:
            if (first < size_) found = nextCommon_[nextOther_[first]];
            break;
        case NavigationCommand::PrevDifference:
            found = lastDifferenceStart_[first];
            context = found == 0 ? 0 : 1;
            break;
        case NavigationCommand::PrevMatch:
            found = lastRunStart_[first];
            break;
        case NavigationCommand::FirstDifference:
            found = nextDifference_[0];
            context = found == 0 ? 0 : 1;
            break;
        case NavigationCommand::LastDifference:
            found = lastDifferenceStart_[size_];
            context = found == 0 ? 0 : 1;
            break;
    }
    if (found == none || found >= size_) return std::nullopt;
    return TargetOf(listing, found, context, rowHeight);
}

std::size_t ListingNavigator::FirstRecordInView(const Listing& listing, MatchSide side,
                                                std::int64_t topRow, std::int64_t rowHeight) {
    Prepare(listing, side);
    return FirstInView(topRow, rowHeight);
}

void ListingNavigator::Prepare(const Listing& listing, MatchSide side) {
    if (records_ != listing.Lines.data() || size_ != listing.Lines.size() || side_ != side) {
        Build(listing, side);
    }
}

void ListingNavigator::Build(const Listing& listing, MatchSide side) {
    records_ = listing.Lines.data();
    size_ = listing.Lines.size();
    side_ = side;
    BuildNextTables(listing);
    BuildLastTables(listing);
}

void ListingNavigator::BuildNextTables(const Listing& listing) {
    nextCommon_.assign(size_ + 1, size_);
    nextOther_.assign(size_ + 1, size_);
    nextDifference_.assign(size_ + 1, size_);
    for (std::size_t i = size_; i-- > 0;) {
        const ListingLine& record = listing.Lines[i];
        nextCommon_[i] = IsCommon(record) ? i : nextCommon_[i + 1];
        nextOther_[i] = IsCommon(record) ? nextOther_[i + 1] : i;
        nextDifference_[i] = IsDifference(side_, record.Kind) ? i : nextDifference_[i + 1];
    }
}

// A difference starts at the first record of the side in a stretch of records that are not
// Common; a run of matches starts at a Common record that follows none.
void ListingNavigator::BuildLastTables(const Listing& listing) {
    maxShownPenY_.assign(size_, NoPenY);
    lastDifferenceStart_.assign(size_ + 1, none);
    lastRunStart_.assign(size_ + 1, none);
    bool differenceSeen = false;  // the current stretch already holds a difference of the side
    std::int64_t maxPenY = NoPenY;
    for (std::size_t i = 0; i < size_; ++i) {
        const ListingLine& record = listing.Lines[i];
        if (Shows(side_, record.Kind)) maxPenY = std::max(maxPenY, record.PenY);
        maxShownPenY_[i] = maxPenY;
        const bool common = IsCommon(record);
        const bool runStart = common && (i == 0 || !IsCommon(listing.Lines[i - 1]));
        const bool differenceStart = !common && !differenceSeen && IsDifference(side_, record.Kind);
        differenceSeen = !common && (differenceSeen || differenceStart);
        lastRunStart_[i + 1] = runStart ? i : lastRunStart_[i];
        lastDifferenceStart_[i + 1] = differenceStart ? i : lastDifferenceStart_[i];
    }
}

// A difference's New lines follow its Old lines in the listing but go back up to the
// rows of the Old lines, so the records of a two-window listing are not in row order;
// the running maximum of the pen positions of one window's own records is, and the
// window's first record in view is where that maximum first reaches the view.
std::size_t ListingNavigator::FirstInView(std::int64_t topRow, std::int64_t rowHeight) const {
    const auto above = [&](std::int64_t penY) {
        return penY == NoPenY || RowOf(penY, rowHeight) < topRow;
    };
    return static_cast<std::size_t>(
        std::partition_point(maxShownPenY_.begin(), maxShownPenY_.end(), above) -
        maxShownPenY_.begin());
}

}  // namespace zw
