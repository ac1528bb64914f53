/*
 * Checks the status line text that StatusText builds from a ListingSummary, the number of the
 * current difference and the options. Each row fills the summary's counts and flag and two
 * options, then compares the whole string.
 */
#include <gtest/gtest.h>

#include "matchwin/status_text.h"

namespace zw {
namespace {

struct StatusCase {
    const char* name;
    std::int64_t differences;
    std::int64_t deleted;
    std::int64_t added;
    bool textsDiffer;
    std::int64_t current;
    std::uint8_t ignoreSpace;
    std::uint8_t fullList;
    const char* text;
};

class StatusLine : public testing::TestWithParam<StatusCase> {};

TEST_P(StatusLine, Text) {
    const StatusCase& c = GetParam();
    ListingSummary summary;
    summary.Deleted = c.deleted;
    summary.Added = c.added;
    summary.TextsDiffer = c.textsDiffer;
    for (std::int64_t i = 0; i < c.differences; ++i) {
        // Each difference gets a distinct end index 1, 3, 5 and so on, because the expected texts
        // depend only on how many differences there are.
        summary.DifferenceEnds.push_back(static_cast<std::size_t>(2 * i + 1));
    }
    Settings options;
    options.IgnoreWSpace = c.ignoreSpace;
    options.FullList = c.fullList;
    EXPECT_EQ(StatusText(summary, c.current, options).toStdString(), c.text);
}

// From the rows: the words "under the current options" appear when IgnoreWSpace is on and either
// the texts differ or FullList is off. A current of 0 drops the "Difference n of m" prefix. One
// difference and one line take the singular, and 70000 is printed in full.
INSTANTIATE_TEST_SUITE_P(
    Summaries, StatusLine,
    testing::Values(StatusCase{"Identical", 0, 0, 0, false, 0, 0, 1, "The files are identical"},
                    StatusCase{"IdenticalWithOptionOn", 0, 0, 0, false, 0, 1, 1,
                               "The files are identical"},
                    StatusCase{"PairsDiffer", 0, 0, 0, true, 0, 1, 1,
                               "The files are identical under the current options"},
                    // Common lines inside a run are not listed, so their texts are unknown.
                    StatusCase{"RunsShortenedWithOptionOn", 0, 0, 0, false, 0, 1, 0,
                               "The files are identical under the current options"},
                    StatusCase{"RunsShortenedWithoutOption", 0, 0, 0, false, 0, 0, 0,
                               "The files are identical"},
                    StatusCase{"OneDifference", 1, 1, 1, false, 1, 0, 1,
                               "Difference 1 of 1    1 difference: 1 line deleted, 1 added"},
                    StatusCase{"SeveralDifferences", 4, 70000, 2, false, 3, 0, 1,
                               "Difference 3 of 4    4 differences: 70000 lines deleted, 2 added"},
                    StatusCase{"NoneBelowTheTop", 2, 0, 5, false, 0, 0, 1,
                               "2 differences: 0 lines deleted, 5 added"}),
    [](const testing::TestParamInfo<StatusCase>& info) { return info.param.name; });

}  // namespace
}  // namespace zw
