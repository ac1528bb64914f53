/*
 * Checks how OverviewMarks turns a listing, seen from one side, into difference marks spread over
 * a given pixel height, with results compared as a string of one letter per pixel. The
 * parameterised cases cover scaling up, down and across fractional pixel boundaries, plus the
 * two-window and composite views of a real comparison. Separate tests cover rebuilding, a very
 * long listing and OverviewScale::RowAt.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "matchwin/overview_marks.h"
#include "matchwin_fixture.h"

namespace zw {
namespace {

using test::Lines;

// Two-window rows: 0-9 common, 10-12 three lines changed into one (the New side padded),
// 13-22 common, 23 one line added (the Old side padded), 24-33 common. The composite
// window lists the three Old lines (10-12), then the New one (13), and the added line at 24.
const std::string OldFile = Lines("same ", 0, 10) + Lines("old ", 1, 3) + Lines("same ", 10, 20);
// Old has 33 lines and New has 23; with padding these become 34 two-window rows, and 35 composite
// rows because the changed block takes four rows there.
const std::string NewFile = Lines("same ", 0, 10) + Lines("new ", 1, 1) + Lines("same ", 10, 10) +
                            Lines("added ", 1, 1) + Lines("same ", 20, 10);

// A composite listing made by hand: ten rows, 2-3 deleted, 5 added.
Listing TenRows() {
    Listing listing;
    for (int row = 0; row < 10; ++row) {
        const ListingKind kind = row == 2 || row == 3 ? ListingKind::OldOnly
                                 : row == 5           ? ListingKind::NewOnly
                                                      : ListingKind::Common;
        listing.Store(test::Record(kind, 1, 1, " line\n"));
    }
    return listing;
}

Listing TwoWindowListing(std::int16_t composite) {
    Settings options;
    options.Composite = composite;
    return test::ListingOf(OldFile, NewFile, options);
}

// One letter per pixel row: '.' no mark, 'D' deleted, 'A' added, 'B' both.
std::string Picture(const std::vector<std::uint8_t>& marks) {
    std::string picture;
    // Marks run from 0 to 3, and 3 is a pixel that holds both deleted and added rows.
    for (std::uint8_t mark : marks) picture += ".DAB"[mark];
    return picture;
}

struct MarksCase {
    const char* Name;
    Listing (*Make)();
    MatchSide Side;
    std::int64_t Height;
    const char* Expected;
};

// With 10 rows on 4 pixels, each pixel covers 2.5 rows: pixel 0 reaches into deleted row 2, pixel
// 1 holds row 3, and pixel 2 starts at added row 5, giving DDA.
const MarksCase MarksCases[] = {
    {"OneRowPerPixel", TenRows, MatchSide::Composite, 10, "..DD.A...."},
    {"TwoPixelsPerRow", TenRows, MatchSide::Composite, 20, "....DDDD..AA........"},
    {"TwoRowsPerPixel", TenRows, MatchSide::Composite, 5, ".DA.."},
    {"RowsStraddlingPixels", TenRows, MatchSide::Composite, 4, "DDA."},
    {"BothInOnePixel", TenRows, MatchSide::Composite, 1, "B"},
    {"OldWindowSkipsAddedLinesAndPadding", [] { return TwoWindowListing(0); }, MatchSide::Old, 34,
     "..........DDD....................."},
    {"NewWindowSkipsDeletedLinesAndPadding", [] { return TwoWindowListing(0); }, MatchSide::New, 34,
     "..........A............A.........."},
    {"CompositeWindowShowsBoth", [] { return TwoWindowListing(1); }, MatchSide::Composite, 35,
     "..........DDDA..........A.........."},
};

class OverviewMarksTest : public ::testing::TestWithParam<MarksCase> {};

TEST_P(OverviewMarksTest, MarksThePixelRowsOfTheDifferences) {
    const MarksCase& c = GetParam();
    OverviewMarks marks;
    marks.Build(c.Make(), c.Side);
    EXPECT_EQ(Picture(marks.PixelMarks(c.Height)), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Listings, OverviewMarksTest, ::testing::ValuesIn(MarksCases),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(OverviewMarks, FollowANewHeightAndANewListing) {
    OverviewMarks marks;
    marks.Build(TenRows(), MatchSide::Composite);
    // The same marks scale to whatever height each call asks for.
    EXPECT_EQ(Picture(marks.PixelMarks(5)), ".DA..");
    EXPECT_EQ(Picture(marks.PixelMarks(10)), "..DD.A....");
    // Building from an empty listing leaves no rows, and any height then gives only blank pixels.
    marks.Build(Listing{}, MatchSide::Composite);
    EXPECT_EQ(marks.Rows(), 0);
    EXPECT_EQ(Picture(marks.PixelMarks(10)), "..........");
}

// Rows past 65,536, and rows times pixels past 32 bits.
TEST(OverviewMarks, LongListingMarksItsLastRow) {
    Listing listing;
    for (int row = 1; row < 70'000; ++row) {
        listing.Store(test::Record(ListingKind::Common, 1, 1, " x\n"));
    }
    listing.Store(test::Record(ListingKind::NewOnly, 1, 1, " x\n"));
    OverviewMarks marks;
    marks.Build(listing, MatchSide::Composite);
    EXPECT_EQ(marks.Rows(), 70'000);
    // 70,000 rows on 7 pixels gives 10,000 rows per pixel, so the single added last row, 69,999,
    // must land in pixel 6.
    EXPECT_EQ(Picture(marks.PixelMarks(7)), "......A");
}

struct RowAtCase {
    Row Rows;
    std::int64_t Height;
    std::int64_t Pixel;
    Row Expected;
};

TEST(OverviewScale, RowAtTakesTheMiddleOfThePixel) {
    // Each pixel maps to the row at its middle: 100 rows on 10 pixels give pixel 9 rows 90-99, so
    // row 95. Pixels outside the strip clamp to the first or last pixel, zero rows gives row 0,
    // and three billion rows need 64-bit arithmetic.
    const RowAtCase cases[] = {
        {10, 20, 0, 0},   {10, 20, 5, 2},
        {100, 10, 0, 5},  {100, 10, 9, 95},
        {100, 10, -5, 5}, {100, 10, 100, 95},
        {0, 10, 3, 0},    {3'000'000'000, 1000, 999, 2'998'500'000},
    };
    for (const RowAtCase& c : cases) {
        EXPECT_EQ((OverviewScale{c.Rows, c.Height}.RowAt(c.Pixel)), c.Expected)
            << c.Rows << " rows, " << c.Height << " pixels, pixel " << c.Pixel;
    }
}

}  // namespace
}  // namespace zw
