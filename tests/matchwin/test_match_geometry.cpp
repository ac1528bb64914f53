#include <gtest/gtest.h>

#include "matchwin/match_geometry.h"

namespace zw {
namespace {

struct PageCase {
    const char* Name;
    std::int64_t Width, Height;  // client area in pixels
    std::int64_t XPage, YPage;   // expected steps with cells of 8 x 15 pixels
};

class PageSteps : public testing::TestWithParam<PageCase> {};

// A page is the whole cells of the client area less one, and never less than one.
TEST_P(PageSteps, FollowTheClientArea) {
    const PageCase& c = GetParam();
    MatchGeometry geometry;
    geometry.XPage = geometry.YPage = 99;
    geometry.SetPageSteps(c.Width, c.Height);
    EXPECT_EQ(geometry.XPage, c.XPage);
    EXPECT_EQ(geometry.YPage, c.YPage);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PageSteps,
                         testing::Values(PageCase{"Typical", 800, 600, 99, 39},
                                         PageCase{"OnePixelShortOfACell", 799, 599, 99, 39},
                                         PageCase{"TwoCells", 16, 30, 1, 1},
                                         PageCase{"ThreeCells", 23, 44, 2, 2},
                                         PageCase{"SmallerThanACell", 3, 4, 1, 1},
                                         PageCase{"EmptyAreaKeepsSteps", 0, 600, 99, 99},
                                         PageCase{"MinimisedKeepsSteps", 800, 0, 99, 99}),
                         [](const testing::TestParamInfo<PageCase>& info) {
                             return info.param.Name;
                         });

struct RangeCase {
    const char* Name;
    std::int64_t YRangeBefore, YPosBefore, XPosBefore;
    std::int64_t Rows, LongestLine;
    bool Rescroll;
    std::int64_t YRange, YPos, XPos;
};

class RangeComputation : public testing::TestWithParam<RangeCase> {};

// The range follows the listing; after a resize the view goes back to the first column and
// keeps its proportion of the listing, otherwise it only stays inside the new range.
TEST_P(RangeComputation, SetsRangeAndPosition) {
    const RangeCase& c = GetParam();
    MatchGeometry geometry;
    geometry.SetRange(1000, c.YRangeBefore);
    geometry.ScrollTo(c.XPosBefore, c.YPosBefore);
    bool pending = c.Rescroll;
    geometry.ComputeRange(9, 17, c.Rows * 17, c.LongestLine, pending);
    EXPECT_EQ(geometry.XUnit, 9);
    EXPECT_EQ(geometry.YUnit, 17);
    EXPECT_EQ(geometry.YRange, c.YRange);
    EXPECT_EQ(geometry.XRange, c.LongestLine);
    EXPECT_EQ(geometry.YPos, c.YPos);
    EXPECT_EQ(geometry.XPos, c.XPos);
    EXPECT_FALSE(pending);
    EXPECT_TRUE(geometry.RangeSet);
}

INSTANTIATE_TEST_SUITE_P(
    Listings, RangeComputation,
    testing::Values(
        RangeCase{"FreshWindow", 50, 0, 0, 120, 80, false, 120, 0, 0},
        RangeCase{"ResizeKeepsProportion", 100, 25, 30, 400, 80, true, 400, 100, 0},
        RangeCase{"WithoutResizePositionStays", 100, 25, 30, 400, 80, false, 400, 25, 30},
        RangeCase{"ShorterListingClampsPosition", 100, 90, 70, 40, 60, false, 40, 40, 60},
        RangeCase{"EmptyRangeBeforeKeepsTopAtZero", 0, 0, 0, 30, 10, true, 30, 0, 0},
        RangeCase{"EmptyListing", 50, 10, 5, 0, 0, true, 0, 0, 0}),
    [](const testing::TestParamInfo<RangeCase>& info) { return info.param.Name; });

TEST(ScrollTo, ClampsIntoRangeAndReportsMovement) {
    MatchGeometry geometry;
    geometry.SetRange(20, 10);
    EXPECT_TRUE(geometry.ScrollTo(-5, 99));
    EXPECT_EQ(geometry.XPos, 0);
    EXPECT_EQ(geometry.YPos, 10);  // the last position shows no rows
    EXPECT_FALSE(geometry.ScrollTo(0, 10));
}

}  // namespace
}  // namespace zw
