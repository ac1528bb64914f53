#include <gtest/gtest.h>

#include <string>

#include "matchwin/column_checkpoints.h"

namespace zw {
namespace {

// A long text of one kind of character, with a different one every `every` characters, so
// that checkpoints fall on and beside multi-byte sequences.
std::string Repeated(const std::string& character, const std::string& other, int every) {
    std::string text;
    for (int i = 0; i < 3 * ColumnCheckpoints::Spacing + 100; ++i) {
        text += i % every == every - 1 ? other : character;
    }
    return text;
}

struct TextCase {
    const char* name;
    std::string text;
};

class Checkpoints : public testing::TestWithParam<TextCase> {};

// Counting from a checkpoint shows what counting from the text's start shows, at columns
// just before, on and after each checkpoint and past the text's end, in any order, and for a
// shorter view of the same bytes once the table reaches past it.
TEST_P(Checkpoints, ShowWhatCountingFromTheStartShows) {
    const std::string& text = GetParam().text;
    ColumnCheckpoints checkpoints;
    constexpr std::int64_t S = ColumnCheckpoints::Spacing;
    const std::int64_t firsts[] = {3 * S + 7, 0, S - 1, S, S + 1, 2 * S - 3, 2 * S, 3 * S, 5 * S};
    for (const std::string_view view :
         {std::string_view(text), std::string_view(text).substr(0, 2 * S + 1)}) {
        for (const std::int64_t first : firsts) {
            const VisibleText expected = VisibleColumns(view, first, 20);
            const VisibleText found =
                VisibleColumns(view, first, 20, checkpoints.Before(view, first));
            EXPECT_EQ(found.Characters, expected.Characters) << first << " of " << view.size();
            EXPECT_EQ(found.Columns, expected.Columns) << first << " of " << view.size();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Checkpoints,
    testing::Values(TextCase{"Ascii", Repeated("a", "b", 7)},
                    TextCase{"TwoByteCharacters", Repeated("\xC3\xA9", "x", 5)},
                    TextCase{"FourByteCharacters", Repeated("\xF0\x9F\x98\x80", "\xE2\x82\xAC", 3)},
                    TextCase{"InvalidBytesAmongAscii", Repeated("abcdefg", "\xFF\x80", 3)},
                    TextCase{"SequencesCutShort", Repeated("\xE2\x82", "y", 2)},
                    TextCase{"ControlsAndTabs", Repeated("\t", "\x01\x7F", 4)}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

}  // namespace
}  // namespace zw
