#include "engine/listing_geometry.h"

#include <gtest/gtest.h>

#include <limits>

namespace zw {
namespace {

// Six characters hold a blank and any number up to 99,999; from there the columns grow
// with the digits of the largest line number.
TEST(NumberColumnWidth, FitsABlankAndTheLargestLineNumber) {
    const struct {
        LineNumber largest;
        std::size_t width;
    } cases[] = {
        {NoLineNumber, 6}, {1, 6},
        {99999, 6},        {100000, 7},
        {999999, 7},       {1000000, 8},
        {12345678, 9},     {std::numeric_limits<LineNumber>::max(), 11},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberColumnWidth(c.largest), c.width) << c.largest;
}

// Rows, pen positions, indexes and numbers keep their values far past 16 and 32 bits.
TEST(Positions, ConvertBackAndForthWhenWide) {
    for (const Pixel height : {1, 15, 16}) {
        for (const Row row : {Row{0}, Row{65536}, Row{1} << 31, Row{1} << 40}) {
            EXPECT_EQ(RowOf(PenYOf(row, height), height), row) << row << " " << height;
        }
    }
    const LineNumber last = std::numeric_limits<LineNumber>::max();
    EXPECT_EQ(IndexOf(last), LineIndex{last} - 1);
    EXPECT_EQ(LineNumberOf(IndexOf(last)), last);
    EXPECT_EQ(LineNumberOf(0), 1u);
}

}  // namespace
}  // namespace zw
