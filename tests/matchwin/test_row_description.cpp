/*
 * Checks RowDescription, the one-line text that gives a listing row's line numbers, kind and text
 * as seen from one side, and CurrentRecord, which picks a record for a range of rows. Each
 * description case builds a one-record listing and compares the resulting string.
 */
#include <gtest/gtest.h>

#include "matchwin/row_description.h"
#include "tests/engine/engine_fixture.h"

namespace zw {
namespace {

ListingLine Record(ListingKind kind, LineNumber old, LineNumber fresh, std::string text) {
    ListingLine record;
    record.Kind = kind;
    record.OldNumber = old;
    record.NewNumber = fresh;
    record.Text = std::move(text);
    record.Flags = CompleteLine;
    return record;
}

ListingLine TwoTextRecord() {
    // The Old text has two spaces and the New text has one, so the two cases below show which half
    // each side reads.
    ListingLine record = Record(ListingKind::Common, 3, 4, " int  x;\x1A int x;\n");
    record.Flags |= TwoTexts;
    // SeparatorAt marks where PairSeparator divides the single stored text into its Old and New
    // halves.
    record.SeparatorAt = record.Text.find(PairSeparator);
    return record;
}

struct DescriptionCase {
    const char* name;
    ListingLine record;
    MatchSide side;
    const char* description;
};

class RowDescriptions : public testing::TestWithParam<DescriptionCase> {};

TEST_P(RowDescriptions, SayNumbersKindAndText) {
    const DescriptionCase& c = GetParam();
    const Listing listing = test::ListingFrom({c.record});
    EXPECT_EQ(RowDescription(listing.Line(0), c.side).toStdString(), c.description);
}

// Descriptions drop the text's leading space and its line ending, CR LF included, and name only
// the numbers a record has; a record with neither number reads No line.
INSTANTIATE_TEST_SUITE_P(
    Records, RowDescriptions,
    testing::Values(
        DescriptionCase{"Deleted", Record(ListingKind::OldOnly, 4, NoLineNumber, " gone\n"),
                        MatchSide::Composite, "Old 4, deleted: gone"},
        DescriptionCase{"Added", Record(ListingKind::NewOnly, NoLineNumber, 70000, " new\r\n"),
                        MatchSide::New, "New 70000, added: new"},
        DescriptionCase{"Common", Record(ListingKind::Common, 12, 11, " same\n"), MatchSide::Old,
                        "Old 12, New 11, in both: same"},
        DescriptionCase{"OldHalfOfAPair", TwoTextRecord(), MatchSide::Old,
                        "Old 3, New 4, in both: int  x;"},
        DescriptionCase{"NewHalfOfAPair", TwoTextRecord(), MatchSide::New,
                        "Old 3, New 4, in both: int x;"},
        // Control bytes read as the window draws them, never as nothing.
        DescriptionCase{"ControlBytes", Record(ListingKind::OldOnly, 1, NoLineNumber, " a\x01\n"),
                        MatchSide::Old, "Old 1, deleted: a\u2401"},
        DescriptionCase{"PaddingRow",
                        Record(ListingKind::OldOnly, NoLineNumber, NoLineNumber, "\n"),
                        MatchSide::Old, "No line"}),
    [](const testing::TestParamInfo<DescriptionCase>& info) { return info.param.name; });

TEST(CurrentRecord, IsTheDifferenceBelowTheContextRowElseTheTop) {
    const Listing listing =
        test::ListingFrom({Record(ListingKind::Common, 1, 1, " a\n"),
                           Record(ListingKind::NewOnly, NoLineNumber, 2, " b\n"),
                           Record(ListingKind::OldOnly, 2, NoLineNumber, " c\n"),
                           Record(ListingKind::Common, 3, 3, " d\n")});
    // The composite window takes the added record 1, the first difference from row 0.
    EXPECT_EQ(CurrentRecord(listing, MatchSide::Composite, 0, 4), 1u);
    // The Old window does not show the added line, and it is no difference there.
    EXPECT_EQ(CurrentRecord(listing, MatchSide::Old, 0, 4), 2u);
    // With 0 and 2, and with 3 and 4, no difference that the Old window sees is in reach, so the
    // first argument comes back; 1 and 1 gives 1 the same way.
    EXPECT_EQ(CurrentRecord(listing, MatchSide::Old, 0, 2), 0u);
    EXPECT_EQ(CurrentRecord(listing, MatchSide::Old, 3, 4), 3u);
    EXPECT_EQ(CurrentRecord(listing, MatchSide::Old, 1, 1), 1u);
}

}  // namespace
}  // namespace zw
