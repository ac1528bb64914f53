#include "matchwin/listing_navigator.h"

#include <algorithm>
#include <limits>

namespace zw {
namespace {

constexpr std::size_t none = static_cast<std::size_t>(-1);
// The running maximum before the window's first record.
constexpr std::int64_t NoPenY = std::numeric_limits<std::int64_t>::min();

bool IsCommon(const ListingRecord& record) { return record.Kind == ListingKind::Common; }

// The first of the ascending starts above `index`, else `otherwise`.
std::size_t FirstAfter(const std::vector<std::size_t>& starts, std::size_t index,
                       std::size_t otherwise) {
    const auto after = std::upper_bound(starts.begin(), starts.end(), index);
    return after == starts.end() ? otherwise : *after;
}

// The last of the ascending starts below `index`, else none.
std::size_t LastBefore(const std::vector<std::size_t>& starts, std::size_t index) {
    const auto at = std::lower_bound(starts.begin(), starts.end(), index);
    return at == starts.begin() ? none : *(at - 1);
}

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
    if (index >= listing.Size()) return std::nullopt;
    const std::int64_t row = RowOf(listing.Line(index).PenY, rowHeight);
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
            if (first < size_) found = NextDifference(listing, NextCommon(listing, first + 1));
            context = 1;
            break;
        case NavigationCommand::NextMatch:
            if (first < size_) found = NextCommon(listing, NextOther(listing, first));
            break;
        case NavigationCommand::PrevDifference:
            found = LastBefore(differenceStarts_, first);
            context = found == 0 ? 0 : 1;
            break;
        case NavigationCommand::PrevMatch:
            found = LastBefore(runStarts_, first);
            break;
        case NavigationCommand::FirstDifference:
            found = NextDifference(listing, 0);
            context = found == 0 ? 0 : 1;
            break;
        case NavigationCommand::LastDifference:
            found = LastBefore(differenceStarts_, size_);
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
    if (stamp_ != listing.Stamp() || side_ != side) Build(listing, side);
}

// A difference starts at the first record of the side in a stretch of records that are not
// Common; a run of matches starts at a Common record that follows none.
void ListingNavigator::Build(const Listing& listing, MatchSide side) {
    stamp_ = listing.Stamp();
    size_ = listing.Size();
    side_ = side;
    maxShownPenY_.assign(size_, NoPenY);
    for (auto* starts : {&runStarts_, &otherStarts_, &differenceRuns_, &differenceStarts_}) {
        starts->clear();
    }
    bool differenceSeen = false;  // the current stretch already holds a difference of the side
    std::int64_t maxPenY = NoPenY;
    for (std::size_t i = 0; i < size_; ++i) {
        const ListingRecord& record = listing.Line(i);
        if (Shows(side_, record.Kind)) maxPenY = std::max(maxPenY, record.PenY);
        maxShownPenY_[i] = maxPenY;
        const bool common = IsCommon(record);
        const bool difference = IsDifference(side_, record.Kind);
        if (i == 0 || common != IsCommon(listing.Line(i - 1))) {
            (common ? runStarts_ : otherStarts_).push_back(i);
        }
        if (difference && (i == 0 || !IsDifference(side_, listing.Line(i - 1).Kind))) {
            differenceRuns_.push_back(i);
        }
        if (difference && !differenceSeen) differenceStarts_.push_back(i);
        differenceSeen = !common && (differenceSeen || difference);
    }
}

// A record that is of the kind sought is its own answer; any other is followed by the next
// run of that kind, if there is one.
std::size_t ListingNavigator::NextCommon(const Listing& listing, std::size_t from) const {
    if (from >= size_) return size_;
    return IsCommon(listing.Line(from)) ? from : FirstAfter(runStarts_, from, size_);
}

std::size_t ListingNavigator::NextOther(const Listing& listing, std::size_t from) const {
    if (from >= size_) return size_;
    return !IsCommon(listing.Line(from)) ? from : FirstAfter(otherStarts_, from, size_);
}

std::size_t ListingNavigator::NextDifference(const Listing& listing, std::size_t from) const {
    if (from >= size_) return size_;
    return IsDifference(side_, listing.Line(from).Kind) ? from
                                                        : FirstAfter(differenceRuns_, from, size_);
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
