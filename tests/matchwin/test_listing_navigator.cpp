/*
 * Tests ListingNavigator, which decides where the difference and match commands move a window's
 * view. Its answers are checked against hand-built listings with known results, and against
 * Reference, a plain record-by-record walk, on thousands of random listings. Records are placed at
 * ListingTop plus row times RowHeight in PenY, and RowOf turns them back into rows. A target holds
 * a record index, context rows and the new top row. TargetOf must rebuild the same top row from
 * index and context alone, as the other window does when it follows.
 */
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "matchwin/listing_navigator.h"

namespace zw {
namespace {

constexpr std::int64_t RowHeight = 15;

// The navigation commands as a plain walk over the records, step by step; the indexed
// navigator must agree with it everywhere.
class Reference {
public:
    // Keeps a reference to the listing, which must outlive the Reference.
    Reference(const Listing& listing, MatchSide side, std::int64_t topRow)
        : lines_(listing), side_(side), top_(topRow) {}

    std::optional<NavigationTarget> Run(NavigationCommand command) const {
        switch (command) {
            case NavigationCommand::NextDifference:
                return NextDifference();
            case NavigationCommand::NextMatch:
                return NextMatch();
            case NavigationCommand::PrevDifference:
                return PrevDifference();
            case NavigationCommand::PrevMatch:
                return PrevMatch();
            case NavigationCommand::FirstDifference:
                return FirstDifference();
            case NavigationCommand::LastDifference:
                // Unlike PrevDifference, this looks at the whole listing, whatever the view shows.
                return LastDifference(Count());
        }
        return std::nullopt;
    }

private:
    std::size_t Count() const { return lines_.Size(); }
    // A record is above the view when its row is smaller than the top row.
    bool Above(std::size_t i) const { return RowOf(lines_.Line(i).PenY, RowHeight) < top_; }
    bool Common(std::size_t i) const { return lines_.Line(i).Kind == ListingKind::Common; }
    // Whether a record counts as a difference depends on the window's side, through IsDifference.
    bool Difference(std::size_t i) const { return IsDifference(side_, lines_.Line(i).Kind); }
    // The window's first record that is not above the view.
    std::size_t First() const {
        std::size_t i = 0;
        while (i < Count() && (!Shows(side_, lines_.Line(i).Kind) || Above(i))) ++i;
        return i;
    }
    std::optional<NavigationTarget> Target(std::size_t i, std::int64_t context) const {
        // The new top row is the record's row minus the context rows, clamped at zero: row 2 with
        // context 1 gives 1, row 0 with context 1 gives 0.
        const std::int64_t top = RowOf(lines_.Line(i).PenY, RowHeight) - context;
        return NavigationTarget{i, context, top < 0 ? 0 : top};
    }

    std::optional<NavigationTarget> NextDifference() const {
        std::size_t i = First();
        if (i == Count()) return std::nullopt;
        // The first shown record and the rest of its difference are passed over first. In the
        // two-window listing, the Old window at top row 7 starts at record 10. It passes records
        // 11 and 12 and lands on record 14, at row 10, so the top row becomes 9.
        ++i;
        while (i < Count() && !Common(i)) ++i;
        while (i < Count() && !Difference(i)) ++i;
        if (i == Count()) return std::nullopt;
        return Target(i, 1);
    }
    std::optional<NavigationTarget> NextMatch() const {
        std::size_t i = First();
        if (i == Count()) return std::nullopt;
        while (i < Count() && Common(i)) ++i;
        while (i < Count() && !Common(i)) ++i;
        if (i == Count()) return std::nullopt;
        return Target(i, 0);
    }
    // The last difference that starts before the first shown record.
    std::optional<NavigationTarget> PrevDifference() const { return LastDifference(First()); }
    std::optional<NavigationTarget> FirstDifference() const {
        std::size_t i = 0;
        while (i < Count() && !Difference(i)) ++i;
        if (i == Count()) return std::nullopt;
        // Context is one row, except for a difference at record 0, which has no row above it.
        return Target(i, i == 0 ? 0 : 1);
    }
    // The start of the last difference before record end.
    std::optional<NavigationTarget> LastDifference(std::size_t end) const {
        std::optional<std::size_t> found;
        for (std::size_t i = 0; i < end;) {
            if (!Difference(i)) {
                ++i;
                continue;
            }
            // Remembers where the difference starts and skips its whole non-common stretch, so a
            // later record of the same stretch never replaces it. For the New window, the stretch
            // of records 2-7 starts at record 5, since its Old-only records do not count.
            found = i++;
            while (i < end && !Common(i)) ++i;
        }
        if (!found) return std::nullopt;
        return Target(*found, *found == 0 ? 0 : 1);
    }
    std::optional<NavigationTarget> PrevMatch() const {
        const std::size_t end = First();
        std::optional<std::size_t> found;
        for (std::size_t i = 0; i < end;) {
            if (!Common(i)) {
                ++i;
                continue;
            }
            // Remembers the start of each common run before the first shown record; the last one
            // found wins.
            found = i++;
            while (i < end && Common(i)) ++i;
        }
        if (!found) return std::nullopt;
        return Target(*found, 0);
    }

    const Listing& lines_;
    MatchSide side_;
    std::int64_t top_;
};

// PenY puts the record on the given row, so that RowOf(PenY, RowHeight) gives the row back. Each
// text keeps a leading blank and a line feed.
ListingLine At(ListingKind kind, std::int64_t row) {
    ListingLine record;
    record.Kind = kind;
    record.Flags = CompleteLine;
    record.PenY = ListingTop + row * RowHeight;
    record.Text = " line\n";
    return record;
}

constexpr auto C = ListingKind::Common;
constexpr auto O = ListingKind::OldOnly;
constexpr auto N = ListingKind::NewOnly;

// Two-window layout as the match pass makes it: each difference's Old lines, padded to the
// block's height, then its New lines on the same rows.
//   record:  0  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16
//   kind:    C  C  O  O  O  N  N  N  C  C  C  O  N  C  O  N  C
//   row:     0  1  2  3  4  2  3  4  5  6  7  8  8  9 10 10 11
Listing TwoWindowListing() {
    // Records are stored in the order of the table above, so New records follow their Old ones and
    // go back up to the same rows.
    Listing listing;
    for (auto [kind, row] : std::vector<std::pair<ListingKind, int>>{{C, 0},
                                                                     {C, 1},
                                                                     {O, 2},
                                                                     {O, 3},
                                                                     {O, 4},
                                                                     {N, 2},
                                                                     {N, 3},
                                                                     {N, 4},
                                                                     {C, 5},
                                                                     {C, 6},
                                                                     {C, 7},
                                                                     {O, 8},
                                                                     {N, 8},
                                                                     {C, 9},
                                                                     {O, 10},
                                                                     {N, 10},
                                                                     {C, 11}}) {
        listing.Store(At(kind, row));
    }
    return listing;
}

// Composite layout, one record per row, starting with a difference:
//   kind: O N C C O O N C C C N C   (rows 0..11)
Listing CompositeListing() {
    Listing listing;
    int row = 0;
    // One row per record, in the order shown above.
    for (ListingKind kind : {O, N, C, C, O, O, N, C, C, C, N, C}) listing.Store(At(kind, row++));
    return listing;
}

struct NavigationCase {
    const char* Name;
    bool Composite;
    MatchSide Side;
    NavigationCommand Command;
    std::int64_t TopRow;
    // Expected is the top row after the command, or nothing when the command must not move the
    // view.
    std::optional<std::int64_t> Expected;  // the top row afterwards; nothing: no move
};

// Lets gtest print a failing case by its name.
void PrintTo(const NavigationCase& c, std::ostream* out) { *out << c.Name; }

class NavigationCases : public testing::TestWithParam<NavigationCase> {};

TEST_P(NavigationCases, LeadsToTheExpectedRow) {
    const NavigationCase& c = GetParam();
    const Listing listing = c.Composite ? CompositeListing() : TwoWindowListing();
    ListingNavigator navigator;
    // The command is judged from the given top row, with rows RowHeight pixels tall.
    const auto target = navigator.Find(listing, c.Side, c.Command, c.TopRow, RowHeight);
    // Navigator and table must first agree on whether there is a move at all.
    ASSERT_EQ(target.has_value(), c.Expected.has_value());
    if (!target) return;
    EXPECT_EQ(target->TopRow, *c.Expected);
    // The other window is sent the record and its context and must land on the same row.
    const auto mirrored = TargetOf(listing, target->Index, target->Context, RowHeight);
    ASSERT_TRUE(mirrored.has_value());
    EXPECT_EQ(mirrored->TopRow, *c.Expected);
}

using Cmd = NavigationCommand;
constexpr auto Old = MatchSide::Old;
constexpr auto New = MatchSide::New;
constexpr auto Both = MatchSide::Composite;

// For example, CompositeNextDiffPassesTheLeadingDifference starts at top row 0 on record 0, an
// Old-only record. It passes records 0 and 1, which are both differences, and the common records 2
// and 3. It stops at record 4, on row 4, so the top row becomes 3.
INSTANTIATE_TEST_SUITE_P(
    Table, NavigationCases,
    testing::Values(
        NavigationCase{"NextDiffAtRow0", false, Old, Cmd::NextDifference, 0, 1},
        NavigationCase{"NextDiffInsideDifference", false, Old, Cmd::NextDifference, 3, 7},
        NavigationCase{"NextDiffOnFirstRowOfDifference", false, Old, Cmd::NextDifference, 2, 7},
        NavigationCase{"NextDiffNewWindowInsideDifference", false, New, Cmd::NextDifference, 3, 7},
        NavigationCase{"NextDiffPassesTheOneUnderTheContextRow", false, Old, Cmd::NextDifference, 7,
                       9},
        NavigationCase{"NextDiffPaddingCountsInOldWindow", false, Old, Cmd::NextDifference, 8, 9},
        NavigationCase{"NextDiffAfterTheLast", false, New, Cmd::NextDifference, 9, std::nullopt},
        NavigationCase{"NextDiffAtTheEnd", false, Old, Cmd::NextDifference, 12, std::nullopt},
        NavigationCase{"NextMatchAtRow0", false, Old, Cmd::NextMatch, 0, 5},
        NavigationCase{"NextMatchInsideDifference", false, New, Cmd::NextMatch, 3, 5},
        NavigationCase{"NextMatchInsideRun", false, Old, Cmd::NextMatch, 6, 9},
        NavigationCase{"NextMatchInLastRun", false, Old, Cmd::NextMatch, 11, std::nullopt},
        NavigationCase{"PrevDiffAtRow0", false, Old, Cmd::PrevDifference, 0, std::nullopt},
        NavigationCase{"PrevDiffInsideDifference", false, Old, Cmd::PrevDifference, 3, 1},
        NavigationCase{"PrevDiffNewWindowInsideDifference", false, New, Cmd::PrevDifference, 4, 1},
        NavigationCase{"PrevDiffOnFirstRowOfFirstDifference", false, Old, Cmd::PrevDifference, 2,
                       std::nullopt},
        NavigationCase{"PrevDiffOnFirstRowOfDifference", false, New, Cmd::PrevDifference, 8, 1},
        NavigationCase{"PrevDiffAtTheEnd", false, New, Cmd::PrevDifference, 12, 9},
        NavigationCase{"PrevMatchAtRow0", false, Old, Cmd::PrevMatch, 0, std::nullopt},
        NavigationCase{"PrevMatchInsideRun", false, New, Cmd::PrevMatch, 7, 5},
        NavigationCase{"PrevMatchOnFirstLineOfRun", false, Old, Cmd::PrevMatch, 5, 0},
        NavigationCase{"PrevMatchInsideDifference", false, New, Cmd::PrevMatch, 3, 0},
        NavigationCase{"CompositeNextDiffPassesTheLeadingDifference", true, Both,
                       Cmd::NextDifference, 0, 3},
        NavigationCase{"CompositeNextDiffCountsBothKinds", true, Both, Cmd::NextDifference, 7, 9},
        NavigationCase{"CompositeNextMatchFromLeadingDifference", true, Both, Cmd::NextMatch, 0, 2},
        NavigationCase{"CompositePrevDiffToListingStart", true, Both, Cmd::PrevDifference, 1, 0},
        NavigationCase{"CompositePrevDiffInsideDifference", true, Both, Cmd::PrevDifference, 6, 3},
        NavigationCase{"CompositePrevMatchOnFirstLineOfRun", true, Both, Cmd::PrevMatch, 7, 2},
        NavigationCase{"FirstDiffFromTheEnd", false, Old, Cmd::FirstDifference, 12, 1},
        NavigationCase{"FirstDiffFromInsideIt", false, New, Cmd::FirstDifference, 3, 1},
        NavigationCase{"FirstDiffNewWindowSkipsOldOnlyPadding", false, New, Cmd::FirstDifference, 0,
                       1},
        NavigationCase{"LastDiffFromTheTop", false, Old, Cmd::LastDifference, 0, 9},
        NavigationCase{"LastDiffFromBeyondIt", false, New, Cmd::LastDifference, 11, 9},
        NavigationCase{"CompositeFirstDiffAtRow0HasNoContext", true, Both, Cmd::FirstDifference, 5,
                       0},
        NavigationCase{"CompositeLastDiffCountsBothKinds", true, Both, Cmd::LastDifference, 0, 9}),
    [](const testing::TestParamInfo<NavigationCase>& info) {
        return std::string(info.param.Name);
    });

// Random listings of every shape: runs, differences of each kind in any order, rows that go
// back up as a two-window layout's New lines do, and view positions beyond the end.
Listing RandomListing(std::mt19937& random) {
    Listing listing;
    // Zero records are possible, so empty listings are covered too.
    const int count = std::uniform_int_distribution<int>(0, 40)(random);
    std::int64_t row = 0;
    for (int i = 0; i < count; ++i) {
        const int roll = std::uniform_int_distribution<int>(0, 9)(random);
        // Kinds come 4 in 10 common, 3 in 10 Old-only and 3 in 10 New-only.
        const ListingKind kind = roll < 4 ? C : roll < 7 ? O : N;
        if (std::uniform_int_distribution<int>(0, 7)(random) == 0) {
            // One time in eight, the row steps back one to four rows, clamped at zero, like a
            // two-window layout's New lines.
            row = std::max<std::int64_t>(0, row - std::uniform_int_distribution<int>(1, 4)(random));
        }
        listing.Store(At(kind, row));
        // The row moves on by zero or one, so several records can share a row.
        row += std::uniform_int_distribution<int>(0, 1)(random);
    }
    return listing;
}

TEST(ListingNavigatorTest, AgreesWithAPlainWalkOnRandomListings) {
    // A fixed seed, so a failing trial repeats on every run.
    std::mt19937 random(20261212);
    ListingNavigator navigator;  // one navigator for all: its tables must follow each listing
    for (int trial = 0; trial < 2000; ++trial) {
        const Listing listing = RandomListing(random);
        for (MatchSide side : {Old, New, Both}) {
            // Rows stay below 40, so top rows up to 45 also cover views below the last record.
            for (std::int64_t top = 0; top <= 45; ++top) {
                for (Cmd command : {Cmd::NextDifference, Cmd::NextMatch, Cmd::PrevDifference,
                                    Cmd::PrevMatch, Cmd::FirstDifference, Cmd::LastDifference}) {
                    const auto expected = Reference(listing, side, top).Run(command);
                    const auto actual = navigator.Find(listing, side, command, top, RowHeight);
                    // Whole targets are compared: the index and context as well as the top row.
                    ASSERT_EQ(actual, expected)
                        << "trial " << trial << " side " << static_cast<int>(side) << " top " << top
                        << " command " << static_cast<int>(command);
                }
            }
        }
    }
}

TEST(ListingNavigatorTest, RowsCountFromTheListingTopWhateverTheRowHeight) {
    // Rows no taller than the top margin still map each record to its own row.
    for (std::int64_t height : {4, 10, 11, 15}) {
        EXPECT_EQ(RowOf(ListingTop, height), 0) << height;
        EXPECT_EQ(RowOf(ListingTop + 7 * height, height), 7) << height;
    }
}

TEST(ListingNavigatorTest, TargetOfARecordBeyondTheListingIsNothing) {
    const Listing listing = TwoWindowListing();
    // An index one past the last record gives no target.
    EXPECT_FALSE(TargetOf(listing, listing.Size(), 0, RowHeight).has_value());
    // Record 2 is on row 2, so a context of one row gives top row 1.
    EXPECT_EQ(TargetOf(listing, 2, 1, RowHeight), (NavigationTarget{2, 1, 1}));
}

TEST(ListingNavigatorTest, FollowsAListingLaidOutAgainInTheSameStorage) {
    Listing listing = CompositeListing();
    ListingNavigator navigator;
    // In the composite listing, the first common record after the leading difference is record 2.
    ASSERT_EQ(navigator.Find(listing, Both, Cmd::NextMatch, 0, RowHeight)->Index, 2u);
    const std::size_t count = listing.Size();
    listing.Clear();
    // The same Listing object gets the same number of records back, now all common.
    for (std::size_t row = 0; row < count; ++row) listing.Store(At(C, std::int64_t(row)));
    // The navigator is built again from the relaid listing before the next Find.
    navigator.Build(listing, Both);
    // With every record common, there is no difference to cross, so there is no next match.
    EXPECT_FALSE(navigator.Find(listing, Both, Cmd::NextMatch, 0, RowHeight).has_value());
}

}  // namespace
}  // namespace zw
