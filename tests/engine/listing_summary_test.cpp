#include "engine/listing_summary.h"

#include <gtest/gtest.h>

#include "tests/engine/engine_fixture.h"

namespace zw {
namespace {

using test::Letters;

struct SummaryCase {
    const char* name;
    const char* oldLetters;
    const char* newLetters;
    std::int64_t differences;
    std::int64_t deleted;
    std::int64_t added;
};

class SummaryCounts : public testing::TestWithParam<SummaryCase> {};

Listing ListingOf(const std::string& oldBytes, const std::string& newBytes,
                  const Settings& options) {
    Listing listing = test::ListingFrom(test::Compare(oldBytes, newBytes, options).Records);
    return listing;
}

// The counts must not depend on the padding rows of the two-window layout.
TEST_P(SummaryCounts, CountsBlocksAndLines) {
    const SummaryCase& c = GetParam();
    for (const std::int16_t composite : {0, 1}) {
        SCOPED_TRACE(composite);
        Settings options;
        options.Composite = composite;
        const ListingSummary summary =
            SummariseListing(ListingOf(Letters(c.oldLetters), Letters(c.newLetters), options));
        EXPECT_EQ(summary.Differences(), c.differences);
        EXPECT_EQ(summary.Deleted, c.deleted);
        EXPECT_EQ(summary.Added, c.added);
        EXPECT_FALSE(summary.TextsDiffer);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Listings, SummaryCounts,
    testing::Values(SummaryCase{"NoDifference", "ABCDEF", "ABCDEF", 0, 0, 0},
                    SummaryCase{"OneChangedLine", "ABCDEF", "ABXDEF", 1, 1, 1},
                    SummaryCase{"Insertion", "ABCDEF", "ABCXYDEF", 1, 0, 2},
                    SummaryCase{"Deletion", "ABCDEFGH", "ABEFGH", 1, 2, 0},
                    SummaryCase{"SeveralBlocks", "ABCDEFGHIJ", "XABDEFYZGHJ", 4, 2, 3},
                    SummaryCase{"EmptyOld", "", "ABC", 1, 0, 3}),
    [](const testing::TestParamInfo<SummaryCase>& info) { return info.param.name; });

// Lines equal only when case is ignored make no difference, but the summary tells that
// their texts are not the same.
TEST(ListingSummary, CommonPairsDifferingUnderOptions) {
    Settings options;
    options.IgnoreCase = 1;
    const ListingSummary folded =
        SummariseListing(ListingOf("alpha\nBeta\n", "alpha\nbeta\n", options));
    EXPECT_EQ(folded.Differences(), 0);
    EXPECT_TRUE(folded.TextsDiffer);
    const ListingSummary same =
        SummariseListing(ListingOf("alpha\nbeta\n", "alpha\nbeta\n", options));
    EXPECT_FALSE(same.TextsDiffer);
}

// Old A..J, New with C changed and F, G deleted: records 0-1 common, the first block, D E
// common, the second block, then H I J.
TEST(ListingSummary, DifferenceAtOrAfterARecord) {
    const Listing listing = ListingOf(Letters("ABCDEFGHIJ"), Letters("ABXDEHIJ"), Settings{});
    const ListingSummary summary = SummariseListing(listing);
    ASSERT_EQ(summary.Differences(), 2);
    const std::size_t firstEnd = summary.DifferenceEnds[0];
    EXPECT_EQ(summary.DifferenceAt(0), 1);
    EXPECT_EQ(summary.DifferenceAt(firstEnd - 1), 1);
    EXPECT_EQ(summary.DifferenceAt(firstEnd), 2);
    EXPECT_EQ(summary.DifferenceAt(summary.DifferenceEnds[1] - 1), 2);
    EXPECT_EQ(summary.DifferenceAt(summary.DifferenceEnds[1]), 0);
    EXPECT_EQ(summary.DifferenceAt(listing.Size()), 0);
}

}  // namespace
}  // namespace zw
