#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/change_spans.h"
#include "engine/line_pairing.h"
#include "engine/listing_marks.h"
#include "engine/listing_summary.h"
#include "tests/engine/engine_fixture.h"

namespace zw {

void PrintTo(const CharSpan& span, std::ostream* out) {
    *out << '[' << span.Start << ',' << span.End << ')';
}

namespace {

using Spans = std::vector<CharSpan>;

// One changed line between two common ones, compared as the program does; the spans count
// characters of the listed texts, which start with a blank.
struct ChangeCase {
    const char* name;
    const char* oldLine;
    const char* newLine;
    Spans oldSpans;
    Spans newSpans;
    bool paired;
};

class ChangedLine : public testing::TestWithParam<ChangeCase> {};

// The marks of the first deleted and the first added line.
std::pair<LineMarks, LineMarks> MarksOfChange(const std::string& oldBytes,
                                              const std::string& newBytes, std::int16_t composite) {
    Settings options;
    options.Composite = composite;
    Listing listing = test::ListingFrom(test::Compare(oldBytes, newBytes, options).Records);
    const ListingSummary summary = SummariseListing(listing);
    ListingMarks marks;
    std::pair<LineMarks, LineMarks> found;
    for (std::size_t i = 0; i < listing.Size(); ++i) {
        const ListingRecord& record = listing.Line(i);
        if (record.Kind == ListingKind::OldOnly && record.OldNumber == 2) {
            found.first = marks.MarksOf(listing, summary, i);
        } else if (record.Kind == ListingKind::NewOnly && record.NewNumber == 2) {
            found.second = marks.MarksOf(listing, summary, i);
        }
    }
    return found;
}

TEST_P(ChangedLine, MarksTheChangedCharacters) {
    const ChangeCase& c = GetParam();
    for (const std::int16_t composite : {0, 1}) {
        SCOPED_TRACE(composite);
        const auto [old, added] =
            MarksOfChange(std::string("top\n") + c.oldLine + "\nend\n",
                          std::string("top\n") + c.newLine + "\nend\n", composite);
        EXPECT_EQ(old.Changed, c.oldSpans);
        EXPECT_EQ(added.Changed, c.newSpans);
        EXPECT_EQ(old.Partner != NoPartner, c.paired);
        EXPECT_EQ(added.Partner != NoPartner, c.paired);
        EXPECT_FALSE(old.Marker || added.Marker);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, ChangedLine,
    testing::Values(
        ChangeCase{"ChangedWord", "int count = 0;", "int total = 0;", {{5, 10}}, {{5, 10}}, true},
        ChangeCase{"WordWidened", "int count = 0;", "int counter = 0;", {{5, 10}}, {{5, 12}}, true},
        ChangeCase{"InsertedWord", "return value;", "return old value;", {}, {{8, 11}}, true},
        ChangeCase{"DeletedWord", "static const int x;", "static int x;", {{8, 13}}, {}, true},
        ChangeCase{"ChangedNumber", "x = 100;", "x = 150;", {{5, 8}}, {{5, 8}}, true},
        // A tab is listed as blanks to the next stop, and spans count the blanks.
        ChangeCase{"AfterTab", "\tx = 1;", "\tx = 2;", {{13, 14}}, {{13, 14}}, true},
        ChangeCase{"TabToFewerBlanks", "a\tb", "a b", {{3, 9}}, {}, true},
        // A multi-byte character is one character.
        ChangeCase{"AfterUtf8", "caf\xc3\xa9 x", "caf\xc3\xa9 y", {{6, 7}}, {{6, 7}}, true},
        ChangeCase{"EveryWordChanged", "first second", "frist secnod", {{1, 13}}, {{1, 13}}, true},
        ChangeCase{"TooDifferent", "int main(void)", "}", {}, {}, false},
        ChangeCase{"NothingInCommon", "abc", "xyz", {}, {}, false}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return info.param.name; });

// A pair that differs only by its line ends has nothing to mark inside; the marker says so,
// and the same holds for a common line whose texts differ under the options.
TEST(LineMarks, MarkerWhereOnlyUnseenBytesDiffer) {
    const auto [old, added] = MarksOfChange("top\nsame text\r\nend\n", "top\nsame text\nend\n", 1);
    EXPECT_TRUE(old.Marker && added.Marker);
    EXPECT_TRUE(old.Changed.empty() && added.Changed.empty());
    // The last line is too short a run to end the difference, so its equal copies stay in
    // the block, paired, and get no marks.
    Listing block = test::ListingFrom(test::Compare("x\r\nend\n", "x\nend\n", {}).Records);
    const ListingSummary summary = SummariseListing(block);
    ListingMarks blockMarks;
    int endLines = 0;
    for (std::size_t i = 0; i < block.Size(); ++i) {
        if (block.Line(i).Text != " end\n" || block.Line(i).Kind == ListingKind::Common) continue;
        ++endLines;
        const LineMarks& marks = blockMarks.MarksOf(block, summary, i);
        EXPECT_FALSE(marks.Marker);
        EXPECT_TRUE(marks.Changed.empty());
    }
    EXPECT_EQ(endLines, 2);

    Settings options;
    options.IgnoreCase = 1;
    Listing listing = test::ListingFrom(test::Compare("Top\n", "TOP\n", options).Records);
    ListingMarks marks;
    const LineMarks& common = marks.MarksOf(listing, {}, 0);
    EXPECT_TRUE(common.Marker);
    EXPECT_EQ(common.Partner, 0u);
    EXPECT_FALSE(marks.MarksOf(listing, {}, 0).Changed.size());
}

TEST(PairChanges, TooMuchWorkMarksBothLinesWhole) {
    const PairChanges changes = FindPairChanges(" abcdefgh\n", " hgfedcba\r\n", 10);
    EXPECT_TRUE(changes.Similar);
    EXPECT_EQ(changes.Old, (Spans{{1, 9}}));
    EXPECT_EQ(changes.New, (Spans{{1, 9}}));
}

// Megabyte lines: a word changed in the middle is still found, and two unlike lines fall
// back to whole-line marks instead of a diff whose cost grows with their product.
TEST(PairChanges, HugeLines) {
    const std::string half(5'000'000, 'a');
    const std::string oldText = " " + half + " red " + half + "\n";
    const std::string newText = " " + half + " blue " + half + "\n";
    const PairChanges word = FindPairChanges(oldText, newText);
    const std::int64_t at = 1 + static_cast<std::int64_t>(half.size()) + 1;
    EXPECT_EQ(word.Old, (Spans{{at, at + 3}}));
    EXPECT_EQ(word.New, (Spans{{at, at + 4}}));

    std::string unlike(10'000'000, 'b');
    for (std::size_t i = 0; i < unlike.size(); i += 7) unlike[i] = 'a';
    const PairChanges whole =
        FindPairChanges(" " + std::string(10'000'000, 'a') + "\n", " " + unlike + "\n");
    const auto end = static_cast<std::int64_t>(unlike.size()) + 1;
    EXPECT_EQ(whole.Old, (Spans{{1, end}}));
    EXPECT_EQ(whole.New, (Spans{{1, end}}));
}

// A block too long to align pairs by position; each line's partner, found from the line
// numbers alone, is the one a walk over the whole block gives.
TEST(LineMarks, LongBlockPairsByPositionInBothLayouts) {
    std::string oldBytes = "top\n", newBytes = "top\n";
    for (int i = 0; i < 400; ++i) oldBytes += "value " + std::to_string(i) + " = old;\n";
    for (int i = 0; i < 350; ++i) newBytes += "value " + std::to_string(i) + " = new;\n";
    for (const std::int16_t composite : {0, 1}) {
        SCOPED_TRACE(composite);
        Settings options;
        options.Composite = composite;
        Listing listing = test::ListingFrom(test::Compare(oldBytes, newBytes, options).Records);
        const ListingSummary summary = SummariseListing(listing);
        ASSERT_EQ(summary.Differences(), 1);
        const std::size_t first = summary.DifferenceStarts[0];
        const std::size_t end = summary.DifferenceEnds[0];
        ASSERT_GT(end - first, 2 * MaxAlignedLines);
        const std::vector<std::size_t> walked = PairBlock(listing, first, end);
        ListingMarks marks;
        int paired = 0;
        for (std::size_t i = end; i-- > first;) {
            EXPECT_EQ(marks.MarksOf(listing, summary, i).Partner, walked[i - first]) << i;
            paired += walked[i - first] != NoPartner;
        }
        EXPECT_EQ(paired, 2 * 350);
    }
}

struct PairingCase {
    const char* name;
    std::vector<std::string_view> oldLines;
    std::vector<std::string_view> newLines;
    std::vector<LinePair> pairs;
};

class BlockPairing : public testing::TestWithParam<PairingCase> {};

TEST_P(BlockPairing, PairsSimilarLinesInOrder) {
    const PairingCase& c = GetParam();
    EXPECT_EQ(PairLines(c.oldLines, c.newLines), c.pairs);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, BlockPairing,
    testing::Values(
        PairingCase{"OneToOne", {" int a = 1;\n"}, {" int a = 2;\n"}, {{0, 0}}},
        PairingCase{"SkipsAnUnlikeLine",
                    {" int a = 1;\n", " // nothing alike here\n", " int c = 3;\n"},
                    {" int a = 2;\n", " int c = 4;\n"},
                    {{0, 0}, {2, 1}}},
        PairingCase{"InsertedLineBefore",
                    {" return total;\n"},
                    {" if (count == 0) abort();\n", " return total + 1;\n"},
                    {{0, 1}}},
        PairingCase{"NothingAlike", {" {\n", " }\n"}, {" int x;\n"}, {}},
        // Left to FindPairChanges, which judges one pair faster than bags of bytes could.
        PairingCase{"SingleLinesPairAlways", {" {\n"}, {" int x;\n"}, {{0, 0}}},
        PairingCase{"OneSideEmpty", {}, {" int x;\n"}, {}}),
    [](const testing::TestParamInfo<PairingCase>& info) { return info.param.name; });

// Beyond the aligned size a block pairs by position, whatever the lines hold.
TEST(BlockPairing, LongBlocksPairByPosition) {
    const std::vector<std::string_view> oldLines(MaxAlignedLines + 1, " a\n");
    const std::vector<std::string_view> newLines(MaxAlignedLines + 5, " zz\n");
    const std::vector<LinePair> pairs = PairLines(oldLines, newLines);
    ASSERT_EQ(pairs.size(), oldLines.size());
    EXPECT_EQ(pairs.back(), (LinePair{MaxAlignedLines, MaxAlignedLines}));
}

}  // namespace
}  // namespace zw
