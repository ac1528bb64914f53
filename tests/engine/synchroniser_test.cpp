/*
 * Runs whole comparisons through test::Compare and checks each listing as written by Describe,
 * "kind old new row text", where a number of 0 means that side has no line. Fixed cases cover
 * composite and separate layouts, full and short listings, empty files, and the MinSync and
 * MaxCompare settings. Random rounds with fixed seeds then check that every line of both files is
 * listed once and in order. They also check that the Indexed, Windowed and Adaptive searches list
 * exactly what the Scan lists.
 */
#include "engine/synchroniser.h"

#include <gtest/gtest.h>

#include <random>

#include "tests/engine/engine_fixture.h"

namespace zw {
namespace {

using test::Compare;
using test::Describe;
using test::Letters;
using Rows = std::vector<std::string>;

Settings Options(bool composite, bool fullList) {
    Settings settings;
    settings.Composite = composite;
    settings.FullList = fullList;
    return settings;
}

struct LetterCase {
    const char* name;
    bool composite;
    bool fullList;
    Rows rows;  // "kind old new row text"
};

class LettersExample : public testing::TestWithParam<LetterCase> {};

// Old A..J, New with line 3 changed to X and line 5 to Y.
TEST_P(LettersExample, Listing) {
    const LetterCase& c = GetParam();
    // In every layout the two changed lines must make the comparison return 0.
    const test::Comparison result =
        Compare(Letters("ABCDEFGHIJ"), Letters("ABXDYFGHIJ"), Options(c.composite, c.fullList));
    EXPECT_EQ(result.Result, 0);
    EXPECT_EQ(Describe(result.Records), c.rows);
}

// The text of the row a short listing puts where common lines are left out; that row carries no
// line numbers.
const char* const Sep = "    |     |";

INSTANTIATE_TEST_SUITE_P(
    Cases, LettersExample,
    testing::Values(LetterCase{"CompositeFull",
                               true,
                               true,
                               {"C 1 1 0 A", "C 2 2 1 B", "O 3 0 2 C", "N 0 3 3 X", "C 4 4 4 D",
                                "O 5 0 5 E", "N 0 5 6 Y", "C 6 6 7 F", "C 7 7 8 G", "C 8 8 9 H",
                                "C 9 9 10 I", "C 10 10 11 J"}},
                    LetterCase{"SeparateFull",
                               false,
                               true,
                               {"C 1 1 0 A", "C 2 2 1 B", "O 3 0 2 C", "N 0 3 2 X", "C 4 4 3 D",
                                "O 5 0 4 E", "N 0 5 4 Y", "C 6 6 5 F", "C 7 7 6 G", "C 8 8 7 H",
                                "C 9 9 8 I", "C 10 10 9 J"}},
                    LetterCase{"CompositeShort",
                               true,
                               false,
                               {"C 1 1 0 A", std::string("C 0 0 1 ") + Sep, "C 2 2 2 B",
                                "O 3 0 3 C", "N 0 3 4 X", "C 4 4 5 D", "O 5 0 6 E", "N 0 5 7 Y",
                                "C 6 6 8 F", std::string("C 0 0 9 ") + Sep, "C 10 10 10 J"}},
                    LetterCase{"SeparateShort",
                               false,
                               false,
                               {"C 1 1 0 A", std::string("C 0 0 1 ") + Sep, "C 2 2 2 B",
                                "O 3 0 3 C", "N 0 3 3 X", "C 4 4 4 D", "O 5 0 5 E", "N 0 5 5 Y",
                                "C 6 6 6 F", std::string("C 0 0 7 ") + Sep, "C 10 10 8 J"}}),
    [](const testing::TestParamInfo<LetterCase>& info) { return info.param.name; });

// The result is 1 in the cases whose files match line for line and 0 where any line differs.
struct SyncCase {
    const char* name;
    std::string oldFile;
    std::string newFile;
    Settings settings;
    std::int16_t result;
    Rows rows;
};

class Synchronisation : public testing::TestWithParam<SyncCase> {};

TEST_P(Synchronisation, Listing) {
    const SyncCase& c = GetParam();
    // Each fixed case must come out the same under the Scan search and the Indexed search.
    for (SearchStrategy strategy : {SearchStrategy::Scan, SearchStrategy::Indexed}) {
        const test::Comparison result = Compare(c.oldFile, c.newFile, c.settings, strategy);
        EXPECT_EQ(result.Result, c.result);
        EXPECT_EQ(Describe(result.Records), c.rows);
    }
}

Settings MinSync(std::int32_t minSync) {
    Settings settings = Options(true, true);
    settings.MinSync = minSync;
    return settings;
}

// A MaxCompare of -1 allows no look-ahead at all, yet the comparison must still finish and list
// what follows as a difference.
Settings NoLookAhead() {
    Settings settings = Options(true, true);
    settings.MaxCompare = -1;
    return settings;
}

// Empty or identical files return 1. An empty Old in separate windows is padded with blank
// unnumbered OldOnly rows, so New's three lines have partners on rows 0 to 2. With XA/YA the
// shared A is still listed on both sides, while with PXA/PYA the final A is found. A last line
// without a line feed matches one that has it. The ae/eb pair lists as a removal plus an addition.
// Under MinSync 4 a lone q between changes counts as common but a blank line there does not; under
// MinSync 1 it does.
INSTANTIATE_TEST_SUITE_P(
    Cases, Synchronisation,
    testing::Values(
        SyncCase{"BothEmpty", "", "", Options(false, true), 1, {}},
        SyncCase{"Identical",
                 Letters("abc"),
                 Letters("abc"),
                 Options(true, true),
                 1,
                 {"C 1 1 0 a", "C 2 2 1 b", "C 3 3 2 c"}},
        SyncCase{"IdenticalShort",
                 Letters("abc"),
                 Letters("abc"),
                 Options(true, false),
                 1,
                 {"C 1 1 0 a", std::string("C 0 0 1 ") + Sep, "C 3 3 2 c"}},
        SyncCase{"EmptyOldPadsTheOldSide",
                 "",
                 Letters("abc"),
                 Options(false, true),
                 0,
                 {"O 0 0 0 ", "O 0 0 1 ", "O 0 0 2 ", "N 0 1 0 a", "N 0 2 1 b", "N 0 3 2 c"}},
        SyncCase{"EmptyNew", Letters("ab"), "", Options(true, true), 0, {"O 1 0 0 a", "O 2 0 1 b"}},
        SyncCase{"TwoLinesEndTestTakesAll",
                 Letters("XA"),
                 Letters("YA"),
                 Options(true, true),
                 0,
                 {"O 1 0 0 X", "O 2 0 1 A", "N 0 1 2 Y", "N 0 2 3 A"}},
        SyncCase{"LimitTestFindsTheLastLine",
                 Letters("PXA"),
                 Letters("PYA"),
                 Options(true, true),
                 0,
                 {"C 1 1 0 P", "O 2 0 1 X", "N 0 2 2 Y", "C 3 3 3 A"}},
        SyncCase{"LastLineWithoutLineFeedMatches",
                 "a\nb",
                 "a\nb\n",
                 Options(true, true),
                 1,
                 {"C 1 1 0 a", "C 2 2 1 b"}},
        SyncCase{"FalseMatchListedOnBothSides",
                 "x\nae\ny\n",
                 "x\neb\ny\n",
                 Options(true, true),
                 0,
                 {"C 1 1 0 x", "O 2 0 1 ae", "N 0 2 2 eb", "C 3 3 3 y"}},
        SyncCase{"FalseMatchShort",
                 "x\nae\ny\nz\n",
                 "x\neb\ny\nz\n",
                 Options(true, false),
                 0,
                 {"C 1 1 0 x", std::string("C 0 0 1 ") + Sep, "O 2 0 2 ae", "N 0 2 3 eb",
                  std::string("C 0 0 4 ") + Sep, "C 4 4 5 z"}},
        SyncCase{"FalseMatchFirstPair",
                 "ae\ny\n",
                 "eb\ny\n",
                 Options(true, true),
                 0,
                 {"O 1 0 0 ae", "N 0 1 1 eb", "C 2 2 2 y"}},
        SyncCase{"SingleCommonLineInsideABlock",
                 "1\nq\n2\nk\nl\nm\nn\n",
                 "3\nq\n4\nk\nl\nm\nn\n",
                 MinSync(4),
                 0,
                 {"O 1 0 0 1", "N 0 1 1 3", "C 2 2 2 q", "O 3 0 3 2", "N 0 3 4 4", "C 4 4 5 k",
                  "C 5 5 6 l", "C 6 6 7 m", "C 7 7 8 n"}},
        SyncCase{"BlankLineNeverRefinedAsCommon",
                 "1\n\r\n2\nk\nl\nm\nn\n",
                 "3\n\r\n4\nk\nl\nm\nn\n",
                 MinSync(4),
                 0,
                 {"O 1 0 0 1", "O 2 0 1 ", "O 3 0 2 2", "N 0 1 3 3", "N 0 2 4 ", "N 0 3 5 4",
                  "C 4 4 6 k", "C 5 5 7 l", "C 6 6 8 m", "C 7 7 9 n"}},
        SyncCase{"NegativeLookAheadStillEnds",
                 Letters("abc"),
                 Letters("axy"),
                 NoLookAhead(),
                 0,
                 {"C 1 1 0 a", "O 2 0 1 b", "O 3 0 2 c", "N 0 2 3 x", "N 0 3 4 y"}},
        SyncCase{"MinSyncOneEndsABlockAtABlankLine",
                 "1\n\r\n2\n",
                 "3\n\r\n4\n",
                 MinSync(1),
                 0,
                 {"O 1 0 0 1", "N 0 1 1 3", "C 2 2 2 ", "O 3 0 3 2", "N 0 3 4 4"}}),
    [](const testing::TestParamInfo<SyncCase>& info) { return info.param.name; });

// Distinct numbered lines, so every key is different.
std::string Numbered(int from, int count) {
    // Each line reads "line <i>", so every line differs and matches come only from where a test
    // places them.
    std::string out;
    for (int i = from; i < from + count; ++i) out += "line " + std::to_string(i) + "\n";
    return out;
}

// New holds 200 fresh lines followed by all of Old. A MaxCompare of 200 reaches past the insert
// and lists exactly 200 added lines; at 199 the count comes out different.
TEST(LookAhead, InsertedBlockIsFoundWithinTheWindowOnly) {
    const std::string oldFile = Numbered(0, 300);
    const std::string newFile = Numbered(1000, 200) + oldFile;
    for (const auto& [count, exact] : {std::pair{201, true}, std::pair{200, false}}) {
        Settings settings;
        settings.MaxCompare = count - 1;
        const test::Comparison c = Compare(oldFile, newFile, settings);
        std::size_t added = 0;
        for (const ListingLine& r : c.Records) added += r.Kind == ListingKind::NewOnly;
        EXPECT_EQ(added == 200, exact) << count << ": " << added;
    }
}

// Every line of both files is listed exactly once, in order, whatever the input, and the
// indexed search lists exactly what the scan lists.
TEST(Invariants, RandomFilesEveryLineOnceAndStrategiesAgree) {
    // Seed 7 makes all 500 rounds repeatable. The pool mixes exact repeats with a capital A, a
    // leading blank, a CRLF blank line and the ae/eb pair, so IgnoreCase and IgnoreWSpace change
    // which lines match.
    std::mt19937 random(7);
    const char* const pool[] = {"a\n", "b\n", "c\n", "\r\n", "ae\n", "eb\n", "A\n", " a\n", "d\n"};
    for (int round = 0; round < 500; ++round) {
        auto randomFile = [&] {
            std::string file;
            const int lines = static_cast<int>(random() % 40);
            for (int i = 0; i < lines; ++i) {
                // Some lines appear in one file only, so that searches pass over them.
                const unsigned pick = random() % (std::size(pool) + 4);
                // The four extra picks make roughly 4 lines in 13 a unique "only" line.
                file +=
                    pick < std::size(pool) ? pool[pick] : "only " + std::to_string(random()) + "\n";
            }
            return file;
        };
        const std::string oldFile = randomFile();
        const std::string newFile = randomFile();
        // FullList stays on so every line appears as a record, which the numbering checks below
        // need.
        Settings settings = Options(random() % 2, true);
        settings.MinSync = static_cast<std::int32_t>(random() % 5);
        settings.MaxCompare = static_cast<std::int32_t>(random() % 12);
        settings.IgnoreCase = random() % 2;
        settings.IgnoreWSpace = random() % 2;
        const test::Comparison scan = Compare(oldFile, newFile, settings, SearchStrategy::Scan);
        const test::Comparison indexed =
            Compare(oldFile, newFile, settings, SearchStrategy::Indexed);
        ASSERT_EQ(Describe(scan.Records), Describe(indexed.Records)) << oldFile << "|" << newFile;
        // A number of 0 marks the side a record lacks. Every other number must be one past the
        // last on its side, so no line is skipped, repeated or reordered.
        std::uint32_t lastOld = 0;
        std::uint32_t lastNew = 0;
        for (const ListingLine& r : scan.Records) {
            if (r.OldNumber != 0) {
                ASSERT_EQ(r.OldNumber, ++lastOld);
            }
            if (r.NewNumber != 0) {
                ASSERT_EQ(r.NewNumber, ++lastNew);
            }
        }
        // Every generated line ends in \n, so counting them gives the file's line count, which the
        // last listed number must reach.
        EXPECT_EQ(lastOld, std::count(oldFile.begin(), oldFile.end(), '\n'));
        EXPECT_EQ(lastNew, std::count(newFile.begin(), newFile.end(), '\n'));
        if (oldFile == newFile) {
            EXPECT_EQ(scan.Result, 1);
        }
        // Identical files must give 1, but 0 is required only when no ignore option is set: with
        // one set, files differing just in case or blanks may still compare equal.
        if (oldFile != newFile && !settings.IgnoreCase && !settings.IgnoreWSpace) {
            EXPECT_EQ(scan.Result, 0);
        }
    }
}

// Long stretches of lines found in one file only, in files of very different lengths: the
// indexed search passes over them in bulk, also once one block has reached its file's end,
// and must list exactly what the scan lists.
TEST(Invariants, LongFilesOfDifferentLengthsStrategiesAgree) {
    std::mt19937 random(11);
    const char* const pool[] = {"a\n", "b\n", "c\n", "\r\n", "}\n"};
    for (int round = 0; round < 300; ++round) {
        // Each round draws a chance from 1 to 90 in 100 that a line comes from the pool, so some
        // rounds are almost all unique lines and others are mostly shared ones.
        const unsigned shared = 1 + random() % 90;  // chance in 100 of a line from the pool
        auto randomFile = [&] {
            std::string file;
            const int lines = static_cast<int>(random() % 400);
            for (int i = 0; i < lines; ++i) {
                file += random() % 100 < shared ? pool[random() % std::size(pool)]
                                                : "only " + std::to_string(random()) + "\n";
            }
            return file;
        };
        const std::string oldFile = randomFile();
        const std::string newFile = randomFile();
        // Separate windows are used with a random full or short listing. MinSync runs from 1 to 4,
        // and the look-ahead is 149 in about a third of rounds and 0 to 11 otherwise.
        Settings settings = Options(false, random() % 2);
        settings.MinSync = static_cast<std::int32_t>(1 + random() % 4);
        settings.MaxCompare = random() % 3 == 0 ? 149 : static_cast<std::int32_t>(random() % 12);
        const test::Comparison scan = Compare(oldFile, newFile, settings, SearchStrategy::Scan);
        const test::Comparison indexed =
            Compare(oldFile, newFile, settings, SearchStrategy::Indexed);
        ASSERT_EQ(Describe(scan.Records), Describe(indexed.Records)) << "round " << round << "\n"
                                                                     << oldFile << "|" << newFile;
    }
}

// Runs longer than the index hashes again at each look-up keep their buckets instead; both
// ways find the same meeting point as the scan.
TEST(Invariants, LongRunsStrategiesAgree) {
    // Each file holds the same 150 lines twice, with different unique lines before and between the
    // copies. Every minSync tried is at most 140, below the 150-line run, so all 300 common lines
    // must be found each time.
    const std::string common = Numbered(0, 150);
    const std::string oldFile = Numbered(500, 3) + common + Numbered(600, 90) + common;
    const std::string newFile = Numbered(700, 40) + common + Numbered(800, 5) + common;
    for (const std::int32_t minSync : {20, 64, 65, 140}) {
        Settings settings = Options(false, true);
        settings.MinSync = minSync;
        settings.MaxCompare = 299;
        const test::Comparison scan = Compare(oldFile, newFile, settings, SearchStrategy::Scan);
        const test::Comparison indexed =
            Compare(oldFile, newFile, settings, SearchStrategy::Indexed);
        EXPECT_EQ(Describe(scan.Records), Describe(indexed.Records)) << minSync;
        std::size_t commonRows = 0;
        for (const ListingLine& r : scan.Records) commonRows += r.Kind == ListingKind::Common;
        EXPECT_EQ(commonRows, 300u) << minSync;
    }
}

// The windowed and adaptive searches list exactly what the scan lists, on files whose
// blocks are longer than the look-ahead and hold lines found in both files: the blocks are
// searched again after every refinement, so that the adaptive search also passes over
// lines without partners by the index.
TEST(Invariants, WindowedSearchesListAsTheScan) {
    std::mt19937 random(23);
    const char* const pool[] = {"}\n", "\n", "a\n", "b\n"};
    for (int round = 0; round < 40; ++round) {
        // Every eighth round builds files of up to 3000 lines drawn from up to 100000 own values;
        // other rounds use up to 300 lines and 40 values.
        const bool large = round % 8 == 0;
        auto randomFile = [&](const char* own) {
            std::string file;
            const int lines = static_cast<int>(random() % (large ? 3000 : 300));
            for (int i = 0; i < lines; ++i) {
                const unsigned pick = random() % 100;
                if (pick < 8) {
                    file += pool[random() % std::size(pool)];
                } else if (pick < 10) {
                    // A run of lines that both files hold, somewhere.
                    const unsigned block = random() % 6;
                    for (int k = 0; k < 6; ++k)
                        file += Numbered(static_cast<int>(block * 6 + k), 1);
                } else {
                    file += own + std::to_string(random() % (large ? 100000 : 40)) + "\n";
                }
            }
            return file;
        };
        const std::string oldFile = randomFile("old ");
        // On even rounds New's own lines start with "new " and never match Old's; on odd rounds
        // both use "old ", so own lines can match as well.
        const std::string newFile = randomFile(round % 2 == 0 ? "new " : "old ");
        Settings settings = Options(false, true);
        settings.MinSync = static_cast<std::int32_t>(random() % 6);
        const std::int32_t lookAheads[] = {0, 1, 2, 7, 30, 149};
        settings.MaxCompare = lookAheads[random() % std::size(lookAheads)];
        settings.IgnoreCase = random() % 2;
        const auto scan =
            Describe(Compare(oldFile, newFile, settings, SearchStrategy::Scan).Records);
        // Windowed and Adaptive must each reproduce the scan's listing exactly.
        for (const SearchStrategy strategy : {SearchStrategy::Windowed, SearchStrategy::Adaptive}) {
            ASSERT_EQ(scan, Describe(Compare(oldFile, newFile, settings, strategy).Records))
                << "round " << round << ", strategy " << static_cast<int>(strategy);
        }
    }
}

}  // namespace
}  // namespace zw
