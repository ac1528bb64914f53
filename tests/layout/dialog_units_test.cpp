// Dialog units: the platform's average character width and its rounding of every conversion.
#include "layout/dialog_units.h"

#include <gtest/gtest.h>

namespace zw {
namespace {

struct WidthCase {
    const char* name;
    int lettersWidth;  // the 52 letters together
    int average;
};

class AverageWidths : public testing::TestWithParam<WidthCase> {};

TEST_P(AverageWidths, RoundedAsThePlatformDid) {
    EXPECT_EQ(AverageCharWidth(GetParam().lettersWidth), GetParam().average);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AverageWidths,
    testing::Values(WidthCase{"Whole", 7 * 52, 7}, WidthCase{"JustBelowWhole", 7 * 52 - 1, 7},
                    WidthCase{"HalfRoundsUp", 338, 7}, WidthCase{"JustBelowHalfRoundsDown", 337, 6},
                    WidthCase{"PairCutToWholePixels", 363, 7}, WidthCase{"Empty", 0, 0}),
    [](const testing::TestParamInfo<WidthCase>& info) { return info.param.name; });

struct ConversionCase {
    const char* name;
    int charWidth;
    int charHeight;
    int units;
    int x;  // pixels across
    int y;  // pixels down
};

class Conversions : public testing::TestWithParam<ConversionCase> {};

TEST_P(Conversions, RoundToTheNearestPixel) {
    const ConversionCase& c = GetParam();
    const DialogUnits units(c.charWidth, c.charHeight);
    EXPECT_EQ(units.X(c.units), c.x);
    EXPECT_EQ(units.Y(c.units), c.y);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Conversions,
    testing::Values(ConversionCase{"Zero", 7, 13, 0, 0, 0},
                    ConversionCase{"WholePixels", 8, 16, 4, 8, 8},
                    ConversionCase{"BelowHalfRoundsDown", 5, 10, 1, 1, 1},
                    ConversionCase{"HalfRoundsUp", 6, 12, 1, 2, 2},
                    ConversionCase{"AboveHalfRoundsUp", 7, 13, 1, 2, 2},
                    ConversionCase{"WideDialog", 7, 13, 170, 298, 276},
                    ConversionCase{"NegativeHalfRoundsAwayFromZero", 6, 12, -1, -2, -2},
                    ConversionCase{"NegativeBelowHalf", 5, 10, -1, -1, -1}),
    [](const testing::TestParamInfo<ConversionCase>& info) { return info.param.name; });

// A control's size does not depend on where it stands: the extent converts on its own, not as
// the difference of two converted edges.
TEST(DialogUnitsRect, ConvertsPositionAndExtentApart) {
    const DialogUnits units(6, 12);
    EXPECT_EQ(units.Rect(1, 1, 1, 1), QRect(2, 2, 2, 2));
    EXPECT_EQ(units.Size(1, 1), QSize(2, 2));
    EXPECT_EQ(units.Point(1, 1), QPoint(2, 2));
}

}  // namespace
}  // namespace zw
