/*
 * Tests how scroll requests move a MatchGeometry, and how keys map to scroll requests and
 * commands. Each table row starts from the same scrolled geometry, applies one ScrollRequest
 * through ApplyScroll, and checks the new position and whether ApplyScroll reported a move.
 * Further tests check clamping at both ends of the range, the scaling of long ranges onto a scroll
 * bar through BarMaximum and ThumbOf, and how fast a drag past an edge scrolls. The last tests
 * check the requests and the command that ActionForKey returns.
 */
#include <gtest/gtest.h>

#include <string>

#include "common/command_ids.h"
#include "matchwin/key_table.h"
#include "matchwin/scroll_requests.h"

namespace zw {
namespace {

// A window 100 rows by 40 columns, scrolled to row 50 and column 20, with pages of 10 rows
// and 5 columns.
MatchGeometry Scrolled() {
    MatchGeometry geometry;
    geometry.SetRange(40, 100);
    geometry.XPage = 5;
    geometry.YPage = 10;
    geometry.ScrollTo(20, 50);
    return geometry;
}

struct RequestCase {
    const char* Name;
    ScrollRequest Request;
    std::int64_t X;  // the position afterwards
    std::int64_t Y;
};

// Lets gtest print a failing parameter by its Name instead of as raw bytes.
void PrintTo(const RequestCase& c, std::ostream* out) { *out << c.Name; }

class ScrollRequests : public testing::TestWithParam<RequestCase> {};

TEST_P(ScrollRequests, MoveToTheExpectedPosition) {
    const RequestCase& c = GetParam();
    MatchGeometry geometry = Scrolled();
    const bool moved = ApplyScroll(geometry, c.Request);
    EXPECT_EQ(geometry.XPos, c.X);
    EXPECT_EQ(geometry.YPos, c.Y);
    // ApplyScroll must return true exactly when the position changed from the starting (20, 50),
    // so the ThumbTrack and UnknownCode rows expect false.
    EXPECT_EQ(moved, c.X != 20 || c.Y != 50);
}

// The thumb argument matters only for ThumbPosition and ThumbTrack, and the other codes leave it
// at 0.
constexpr ScrollRequest V(ScrollCode code, std::int64_t thumb = 0) {
    return {ScrollAxis::Vertical, code, thumb};
}
constexpr ScrollRequest H(ScrollCode code, std::int64_t thumb = 0) {
    return {ScrollAxis::Horizontal, code, thumb};
}

// Each row's Name also becomes its test name, so the names must be unique identifiers. Worked
// values from (20, 50): PageUp goes 50 - 10 = 40, PageRight goes 20 + 5 = 25, a thumb of 500
// clamps to the range of 100, and Bottom and Right go to the ranges 100 and 40.
INSTANTIATE_TEST_SUITE_P(
    Table, ScrollRequests,
    testing::Values(RequestCase{"LineUp", V(ScrollCode::LineUp), 20, 49},
                    RequestCase{"LineDown", V(ScrollCode::LineDown), 20, 51},
                    RequestCase{"PageUp", V(ScrollCode::PageUp), 20, 40},
                    RequestCase{"PageDown", V(ScrollCode::PageDown), 20, 60},
                    RequestCase{"Thumb", V(ScrollCode::ThumbPosition, 7), 20, 7},
                    RequestCase{"ThumbBeyondRange", V(ScrollCode::ThumbPosition, 500), 20, 100},
                    RequestCase{"ThumbTrackMovesNothing", V(ScrollCode::ThumbTrack, 7), 20, 50},
                    RequestCase{"Top", V(ScrollCode::Top), 20, 0},
                    RequestCase{"Bottom", V(ScrollCode::Bottom), 20, 100},
                    RequestCase{"UnknownCode", V(static_cast<ScrollCode>(8)), 20, 50},
                    RequestCase{"LineLeft", H(ScrollCode::LineUp), 19, 50},
                    RequestCase{"PageRight", H(ScrollCode::PageDown), 25, 50},
                    RequestCase{"Left", H(ScrollCode::Top), 0, 50},
                    RequestCase{"Right", H(ScrollCode::Bottom), 40, 50}),
    [](const testing::TestParamInfo<RequestCase>& info) { return std::string(info.param.Name); });

// With a range of 3 and a page of 10, PageUp at 0 cannot move and returns false. PageDown clamps
// at 3 rather than going to 10, and LineDown at 3 returns false again.
TEST(ScrollModelTest, StepsStopAtBothEnds) {
    MatchGeometry geometry;
    geometry.SetRange(3, 3);
    geometry.YPage = 10;
    EXPECT_FALSE(ApplyScroll(geometry, V(ScrollCode::PageUp)));
    EXPECT_EQ(geometry.YPos, 0);
    EXPECT_TRUE(ApplyScroll(geometry, V(ScrollCode::PageDown)));
    EXPECT_EQ(geometry.YPos, 3);
    EXPECT_FALSE(ApplyScroll(geometry, V(ScrollCode::LineDown)));
}

// Ranges up to ThumbSpan map one to one onto the bar. Longer ones are capped at ThumbSpan and
// positions are scaled in proportion, so 500,000 of 1,000,000 gives ThumbSpan / 2.
TEST(ScrollModelTest, LongRangesAreScaledOntoTheBar) {
    EXPECT_EQ(BarMaximum(1000), 1000);
    EXPECT_EQ(BarMaximum(ThumbSpan), ThumbSpan);
    EXPECT_EQ(BarMaximum(1'000'000), ThumbSpan);
    EXPECT_EQ(ThumbOf(500, 1000), 500);
    EXPECT_EQ(ThumbOf(500'000, 1'000'000), ThumbSpan / 2);
    EXPECT_EQ(ThumbOf(1'000'000, 1'000'000), ThumbSpan);

    // The thumb let go at the bar's end reaches the listing's end, and halfway halfway.
    MatchGeometry geometry;
    geometry.SetRange(100, 1'000'000);
    ApplyScroll(geometry, V(ScrollCode::ThumbPosition, ThumbSpan));
    EXPECT_EQ(geometry.YPos, 1'000'000);
    ApplyScroll(geometry, V(ScrollCode::ThumbPosition, ThumbOf(500'000, 1'000'000)));
    // Scaling back from the bar may be off by at most one bar step, which covers 1,000,000 /
    // ThumbSpan rows.
    EXPECT_NEAR(static_cast<double>(geometry.YPos), 500'000.0, 1'000'000.0 / ThumbSpan);
}

TEST(ScrollModelTest, DraggingBeyondAnEdgeScrollsFasterWithDistanceUpToAPage) {
    struct Case {
        std::int64_t Pointer;
        std::int64_t Delta;
    };
    // A 200-pixel axis, line 1, page 4.
    for (const Case& c : {Case{0, 0}, Case{199, 0}, Case{-1, -1}, Case{-25, -2}, Case{-200, -4},
                          Case{200, 1}, Case{235, 3}, Case{900, 4}}) {
        // Inside the axis, from 0 to 199, the delta is 0. Past either edge it grows with the
        // distance, from 1 row at 1 pixel out to 3 rows at 36 pixels past the far edge, and it
        // stops at the page of 4.
        EXPECT_EQ(AutoScrollDelta(c.Pointer, 200, 1, 4), c.Delta) << c.Pointer;
    }
    // Here the page of 1 is smaller than the line of 2, and the line still wins.
    EXPECT_EQ(AutoScrollDelta(-5, 200, 2, 1), -2) << "never less than a line";
}

TEST(KeyTableTest, KeysScrollAsTheBarsDo) {
    using Requests = std::vector<ScrollRequest>;
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    EXPECT_EQ(ActionForKey(Qt::Key_PageUp, none).Scrolls, Requests{V(ScrollCode::PageUp)});
    EXPECT_EQ(ActionForKey(Qt::Key_PageDown, none).Scrolls, Requests{V(ScrollCode::PageDown)});
    EXPECT_EQ(ActionForKey(Qt::Key_End, none).Scrolls, Requests{V(ScrollCode::Bottom)});
    // Home asks for two requests in this order: the vertical top first, then the horizontal left.
    EXPECT_EQ(ActionForKey(Qt::Key_Home, none).Scrolls,
              (Requests{V(ScrollCode::Top), H(ScrollCode::Top)}));
    EXPECT_EQ(ActionForKey(Qt::Key_Left, none).Scrolls, Requests{H(ScrollCode::LineUp)});
    EXPECT_EQ(ActionForKey(Qt::Key_Right, none).Scrolls, Requests{H(ScrollCode::LineDown)});
    EXPECT_EQ(ActionForKey(Qt::Key_Up, none).Scrolls, Requests{V(ScrollCode::LineUp)});
    EXPECT_EQ(ActionForKey(Qt::Key_Down, none).Scrolls, Requests{V(ScrollCode::LineDown)});
}

TEST(KeyTableTest, F1AsksForHelpOnlyWithoutShift) {
    // F1 yields no scroll requests, only the help command. With Shift held, or for a key the table
    // lacks, the action is empty.
    EXPECT_EQ(ActionForKey(Qt::Key_F1, Qt::NoModifier), (KeyAction{{}, CM_HELPCONTENTS}));
    EXPECT_EQ(ActionForKey(Qt::Key_F1, Qt::ShiftModifier), KeyAction{});
    EXPECT_EQ(ActionForKey(Qt::Key_A, Qt::NoModifier), KeyAction{});
    EXPECT_EQ(ActionForKey(Qt::Key_Return, Qt::NoModifier), KeyAction{});
}

}  // namespace
}  // namespace zw
