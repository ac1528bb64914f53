/*
 * Checks how listed lines are prepared and drawn. ExpandTabs is tested alone. test::Compare runs
 * whole comparisons and returns ListingLine records with their pens and widths. ListingWriter is
 * also driven directly against a device that records each text, font and colour it draws. A writer
 * takes settings, a device and the ListingWidths it updates. StartListing with the largest line
 * number comes before PutListingLine, so that the number columns are sized for it.
 */
#include "engine/listing_writer.h"

#include <gtest/gtest.h>

#include "tests/engine/engine_fixture.h"

namespace zw {
namespace {

struct TabCase {
    const char* name;
    std::string text;  // with the leading blank that every listed line has
    std::int8_t tabSize;
    std::string expanded;
};

class Tabs : public testing::TestWithParam<TabCase> {};

TEST_P(Tabs, Expand) {
    // Every text starts with the blank each listed line carries, so expansion starts at index 1
    // and tab stops count from the byte after it: " \tx" with size 4 becomes five blanks and x.
    std::string text = GetParam().text;
    ExpandTabs(text, 1, GetParam().tabSize);
    EXPECT_EQ(text, GetParam().expanded);
}

// In " ab\tc" with size 4, ab fills columns 0 and 1, so the tab adds two blanks to reach column 4.
// Sizes below 1 act as 1, and negative sizes or sizes above 8 act as 8. Quoted text counts one
// column per byte and keeps its own tabs: the five bytes of "a\tb" leave three blanks to column 8.
// An escaped quote does not end the literal, and after an unclosed quote every tab stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, Tabs,
    testing::Values(
        TabCase{"NoTab", " abc\n", 8, " abc\n"},
        TabCase{"StopsCountFromTheLine", " \tx\n", 4, "     x\n"},
        TabCase{"MidInterval", " ab\tc\n", 4, " ab  c\n"},
        TabCase{"SizeOneGivesOneBlank", " a\t\tb\n", 1, " a  b\n"},
        TabCase{"SizeZeroBehavesAsOne", " a\tb\n", 0, " a b\n"},
        TabCase{"SizeAboveEightBehavesAsEight", " a\tb\n", 9, " a" + std::string(7, ' ') + "b\n"},
        TabCase{"NegativeSizeBehavesAsEight", " \tb\n", -5, " " + std::string(8, ' ') + "b\n"},
        TabCase{"StringLiteralCountsAsText", " s = \"ab\";\tc\n", 4, " s = \"ab\";   c\n"},
        TabCase{"TabInsideStringStays", " \"a\tb\"\tc\n", 8, " \"a\tb\"   c\n"},
        TabCase{"EscapedQuoteDoesNotClose", " \"a\\\"\t\"\tc\n", 8, " \"a\\\"\t\"  c\n"},
        TabCase{"CharacterLiteralCountsThree", " c='x';\tn\n", 4, " c='x';  n\n"},
        TabCase{"TabInCharacterLiteralStays", " '\t'\tn\n", 4, " '\t' n\n"},
        TabCase{"EscapeLiteral", " '\\n'\tn\n", 8, " '\\n'    n\n"},
        TabCase{"EndOfTextByteIsText", " a\x1A\tb\n", 4, " a\x1A  b\n"},
        TabCase{"UnclosedQuoteRunsToTheEnd", " \"a\tb\n", 4, " \"a\tb\n"},
        TabCase{"ManyTabsGrowTheText", " " + std::string(199, '\t') + "\n", 8,
                " " + std::string(199 * 8, ' ') + "\n"}),
    [](const testing::TestParamInfo<TabCase>& info) { return info.param.name; });

// Old and New lines of the worked example: tab size 4, letter case ignored.
const std::string OldFile = "int\tx;\r\nReturn 0;\r\nc='x';\tn\r\n\r\n";
const std::string NewFile = "int\tx;\r\nreturn 0;\r\nc='x';\tn\r\nnew\tline\r\n";

// With tab size 4 and letter case ignored, Return and return count as common but keep both texts;
// composite chooses one window or two.
Settings ExampleOptions(bool composite) {
    Settings settings;
    settings.TabSize = 4;
    settings.IgnoreCase = 1;
    settings.Composite = composite;
    return settings;
}

TEST(Records, TabsCaseAndTwoTexts) {
    const test::Comparison c = test::Compare(OldFile, NewFile, ExampleOptions(true));
    ASSERT_EQ(c.Records.size(), 5u);
    // Row 1 carries flags 3 and joins the old and new text with a \x1A byte; the other rows carry
    // flags 1. Tabs are already expanded: c='x'; spans six columns, so its tab adds two blanks.
    const struct {
        ListingKind kind;
        std::uint8_t flags;
        std::uint32_t oldNumber, newNumber;
        std::string text;
    } expected[] = {
        {ListingKind::Common, 1, 1, 1, " int x;\r\n"},
        {ListingKind::Common, 3, 2, 2, " Return 0;\r\n\x1A return 0;\r\n"},
        {ListingKind::Common, 1, 3, 3, " c='x';  n\r\n"},
        {ListingKind::OldOnly, 1, 4, 0, " \r\n"},
        {ListingKind::NewOnly, 1, 0, 4, " new line\r\n"},
    };
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        const ListingLine& r = c.Records[i];
        EXPECT_EQ(r.Kind, expected[i].kind);
        EXPECT_EQ(r.Flags, expected[i].flags);
        EXPECT_EQ(r.OldNumber, expected[i].oldNumber);
        EXPECT_EQ(r.NewNumber, expected[i].newNumber);
        EXPECT_EQ(r.Text, expected[i].text);
        EXPECT_EQ(r.PenX, 2);
        EXPECT_EQ(r.PenY, 10 + static_cast<std::int64_t>(i) * test::RowHeight);
    }
    EXPECT_EQ(c.Records[1].OldText(), " Return 0;\r\n");
    EXPECT_EQ(c.Records[1].NewText(), " return 0;\r\n");
    // Two six-character number columns give 12, and the longest text, " c='x';  n" or " Return
    // 0;", adds ten; the line end is not counted.
    EXPECT_EQ(c.Widths.LongestLine, 22);
    EXPECT_EQ(c.Result, 0);
}

TEST(Records, SeparateWindowsShareTheRowsOfADifference) {
    const test::Comparison c = test::Compare(OldFile, NewFile, ExampleOptions(false));
    ASSERT_EQ(c.Records.size(), 5u);
    // In separate windows the OldOnly and NewOnly rows of one difference share row 3 rather than
    // taking a row each.
    EXPECT_EQ(test::RowOf(c.Records[3]), 3);
    EXPECT_EQ(test::RowOf(c.Records[4]), 3);
}

TEST(Records, NoTwoTextsWithoutTheOptions) {
    Settings settings = ExampleOptions(true);
    settings.IgnoreCase = 0;
    settings.IgnoreWSpace = 0;
    // Equal lines with neither ignore option set have a single text, so the tab alone does not
    // make a second one.
    const test::Comparison c = test::Compare("a\tb\n", "a\tb\n", settings);
    ASSERT_EQ(c.Records.size(), 1u);
    EXPECT_EQ(c.Records[0].Flags, CompleteLine);
}

TEST(Records, EndOfTextByteInsideAPairIsText) {
    Settings settings;
    settings.IgnoreWSpace = 1;
    // IgnoreWSpace lets the tab match the blank, giving one common row with two texts. The two
    // \x1A bytes count as text, so in Old the tab adds five blanks to reach column 8, and that
    // ten-character text sets the width.
    const test::Comparison c = test::Compare("a\x1A\x1A\tb\n", "a\x1A\x1A b\n", settings);
    ASSERT_EQ(c.Records.size(), 1u);
    EXPECT_EQ(c.Records[0].Flags, CompleteLine | TwoTexts);
    EXPECT_EQ(c.Records[0].OldText(), " a\xFE\x1A     b\n");
    EXPECT_EQ(c.Records[0].NewText(), " a\xFE\x1A b\n");
    EXPECT_EQ(c.Widths.LongestLine, 12 + 10);
}

// Records every DrawText with the font, colour and pen then in force, and moves the pen 8 pixels
// per byte from a start at (2, 10).
class RecordingDevice final : public ListingDevice {
public:
    PenPosition Pen() const override { return pen_; }
    void MoveTo(PenPosition pen) override { pen_ = pen; }
    void SelectFont(ListingFont font) override { font_ = font; }
    void SetTextColor(TextColor color) override { color_ = color; }
    void DrawText(std::string_view text) override {
        calls.push_back({std::string(text), font_, color_, pen_});
        pen_.X += 8 * static_cast<std::int64_t>(text.size());
    }
    // The differing heights show, through the pen's move after a row, which font was selected.
    std::int64_t BlankHeight() const override { return font_ == ListingFont::Normal ? 16 : 17; }

    struct Call {
        std::string text;
        ListingFont font;
        TextColor color;
        PenPosition at;
    };
    std::vector<Call> calls;

private:
    PenPosition pen_{2, 10};
    ListingFont font_ = ListingFont::Normal;
    TextColor color_ = Black;
};

TEST(Drawing, ColumnsBlackTextByKindPenToNextRow) {
    Settings settings;
    RecordingDevice device;
    ListingWidths widths;
    ListingWriter writer(settings, device, widths);
    writer.PutListingLine(ListingKind::OldOnly, 13, 0, true, ListingText::Literal(" gone\r\n"));
    ASSERT_EQ(device.calls.size(), 3u);
    EXPECT_EQ(device.calls[0].text, "    13");
    EXPECT_EQ(device.calls[1].text, "      ");
    EXPECT_EQ(device.calls[0].color, Black);
    EXPECT_EQ(device.calls[2].text, " gone");
    EXPECT_EQ(device.calls[2].font, ListingFont::Deleted);
    EXPECT_EQ(device.calls[2].color, DeletedRed);
    // After the row the pen returns to x 2 and moves down by 17, the height reported while the
    // Deleted font was still selected.
    EXPECT_EQ(device.Pen(), (PenPosition{2, 10 + 17}));
    // A seven-digit number does not fit six characters, so its column widens to one blank plus the
    // digits; this row adds two calls.
    writer.PutListingLine(ListingKind::NewOnly, 0, 123456, false, ListingText::Literal(" new\n"));
    EXPECT_EQ(device.calls[3].text, " 123456");
    EXPECT_EQ(device.calls[4].color, AddedGreen);
    EXPECT_EQ(device.calls[4].font, ListingFont::Added);
    writer.PutListingLine(ListingKind::Common, 0, 0, false, ListingText::Literal("\n"));
    EXPECT_EQ(device.calls.size(), 5u) << "an empty row draws nothing";
    EXPECT_EQ(widths.LongestLine, 12 + 5);
}

// Both columns take the width of the listing's largest line number, whatever the number of
// the row, so every text starts in one column; six characters stay as they were.
TEST(Drawing, NumberColumnsFitTheLargestLineNumber) {
    // A column is one character wider than the largest number's digits and never narrower than
    // six: 99999 gives 6, 999999 gives 7 and 12345678 gives 9. A number wider than the largest
    // still gets its own digits and a blank, as 100000 does.
    const struct {
        LineNumber largest;
        LineNumber number;
        std::string column;  // the Old column; the New one is as many blanks
    } cases[] = {
        {99999, 13, "    13"},       {99999, 99999, " 99999"},  {999999, 13, "     13"},
        {999999, 999999, " 999999"}, {1000000, 13, "      13"}, {1000000, 1000000, " 1000000"},
        {12345678, 13, "       13"}, {5, 100000, " 100000"},  // wider than the listing said
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.largest);
        Settings settings;
        RecordingDevice device;
        ListingWidths widths;
        ListingWriter writer(settings, device, widths);
        writer.StartListing(c.largest);
        writer.PutListingLine(ListingKind::OldOnly, c.number, NoLineNumber, true,
                              ListingText::Literal(" x\n"));
        ASSERT_EQ(device.calls.size(), 3u);
        EXPECT_EQ(device.calls[0].text, c.column);
        EXPECT_EQ(device.calls[1].text, std::string(NumberColumnWidth(c.largest), ' '));
        // Text starts after both columns at 8 pixels per character from x 2; for largest 5 and
        // number 100000 that is 2 + 8 * (7 + 6).
        EXPECT_EQ(
            device.calls[2].at.X,
            2 + 8 * static_cast<std::int64_t>(c.column.size() + NumberColumnWidth(c.largest)));
    }
}

// Laying out counts the widened columns too, and hands the largest number on to the sink.
TEST(Records, NumberColumnsFitTheLargestLineNumber) {
    Settings settings;
    MeasuringDevice device(test::RowHeight);
    Listing listing;
    ListingWriter writer(settings, device, listing, listing.Widths);
    writer.StartListing(1234567);
    writer.PutListingLine(ListingKind::NewOnly, NoLineNumber, 12, true, ListingText::Line("x"));
    EXPECT_EQ(listing.LargestLineNumber, 1234567u);
    // Seven digits give two eight-character columns, and the remaining 2 comes from the row's
    // text.
    EXPECT_EQ(listing.Widths.CurrentRowWidth, 8 + 8 + 2);
    listing.ReleaseListing();
    EXPECT_EQ(listing.LargestLineNumber, NoLineNumber);
}

}  // namespace
}  // namespace zw
