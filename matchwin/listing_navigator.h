#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/listing.h"
#include "engine/listing_geometry.h"
#include "matchwin/listing_rows.h"

namespace zw {

enum class NavigationCommand {
    NextDifference,
    NextMatch,
    PrevDifference,
    PrevMatch,
    FirstDifference,
    LastDifference,
};

// A difference of a window: in the composite window any line not in both files, in the Old
// window a deleted line, in the New window an added one.
bool IsDifference(MatchSide side, ListingKind kind);

// Where a navigation command leads: the record found and the top row that shows it under
// `Context` rows (one row for a difference, none for a match or the listing's first record).
struct NavigationTarget {
    std::size_t Index = 0;     // in Listing::Lines
    std::int64_t Context = 0;  // rows shown above the record
    std::int64_t TopRow = 0;   // the record's row less the context, never below 0
    bool operator==(const NavigationTarget&) const = default;
};

// The target of a record shown under `context` rows, for a window whose rows are rowHeight
// pixels tall; nothing when the listing has no such record.
std::optional<NavigationTarget> TargetOf(const Listing& listing, std::size_t index,
                                         std::int64_t context, std::int64_t rowHeight);

// Finds the targets of Next/Prev Difference and Next/Prev Match for a window whose top row
// is `topRow`. A record is above the view when its row is less than the top row. The Next
// commands start at the window's first record that is not above the view, pass over the
// difference or the run of matches it belongs to, and take the first line of the next one;
// the Prev commands take the first line of the last difference or run that begins above
// the view (the one the top row lies in, if any). First and Last Difference take the first
// line of the window's first and last difference wherever the view stands. Nothing found
// gives nothing.
//
// The search starts at the window's own first record in view, not at the listing's: in the
// New window the Old lines of a difference come first in the listing and stand on the same
// rows as its New lines, and starting there would make Prev Difference pass over the
// difference the top row lies in.
//
// Each answer costs a few binary searches: over the window's running maximum of pen
// positions (one entry per record) and over where the runs of matches, the stretches of
// other records and the differences start (one entry per run or difference). They are built
// by Build, or on first use for the listing and side asked about, and again when either
// changes.
class ListingNavigator {
public:
    std::optional<NavigationTarget> Find(const Listing& listing, MatchSide side,
                                         NavigationCommand command, std::int64_t topRow,
                                         std::int64_t rowHeight);
    // Builds the tables now, so that the first command does not wait for them (a listing
    // of a million rows takes about a tenth of a second); for a listing laid out again,
    // even in the same storage.
    void Build(const Listing& listing, MatchSide side);
    // The window's first record that is not above a view whose top row is `topRow`, or the
    // record count.
    std::size_t FirstRecordInView(const Listing& listing, MatchSide side, std::int64_t topRow,
                                  std::int64_t rowHeight);

private:
    void Prepare(const Listing& listing, MatchSide side);
    // The first record that is not above the view, or the record count.
    std::size_t FirstInView(std::int64_t topRow, std::int64_t rowHeight) const;
    // The first record from `from` on that is Common, that is not, or that is a difference
    // of the side; the record count when there is none.
    std::size_t NextCommon(const Listing& listing, std::size_t from) const;
    std::size_t NextOther(const Listing& listing, std::size_t from) const;
    std::size_t NextDifference(const Listing& listing, std::size_t from) const;

    ListingStamp stamp_;  // the listing the tables describe
    std::size_t size_ = 0;
    MatchSide side_ = MatchSide::Composite;
    std::vector<std::int64_t> maxShownPenY_;  // per record: the side's largest PenY up to here
    // Ascending record indexes where something starts.
    std::vector<std::size_t> runStarts_;         // a run of Common records
    std::vector<std::size_t> otherStarts_;       // a stretch of records that are not Common
    std::vector<std::size_t> differenceRuns_;    // a run of consecutive differences of the side
    std::vector<std::size_t> differenceStarts_;  // a difference: its stretch's first one
};

}  // namespace zw
