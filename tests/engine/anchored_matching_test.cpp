#include "engine/anchored_matching.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/unique_anchors.h"
#include "tests/engine/engine_fixture.h"

namespace zw {
namespace {

using test::Compare;
using test::Describe;
using test::Letters;

Settings Anchored(bool anchored = true) {
    Settings settings;
    settings.Anchored = anchored;
    return settings;
}

// "<prefix><from>" ... "<prefix><from + count - 1>", one a line.
std::string Numbered(const std::string& prefix, int from, int count) {
    std::string out;
    for (int i = from; i < from + count; ++i) out += prefix + std::to_string(i) + "\n";
    return out;
}

// Lines 'from' to 'from + count - 1' of a text whose lines differ in more than a number,
// so that few of their keys collide.
std::string Text(int from, int count) {
    std::string out;
    for (int i = from; i < from + count; ++i) {
        const std::uint32_t mixed = static_cast<std::uint32_t>(i) * 2654435761u;
        out += "line " + std::to_string(i) + std::string(mixed % 7, ' ') + "of " +
               std::to_string(mixed) + "\n";
    }
    return out;
}

// `times` copies of one line per letter of `letters`.
std::string Repeat(const std::string& letters, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += Letters(letters);
    return out;
}

// A change log of `count` releases, newest first, each with the same blank lines and
// the same maintainer line, so that runs of equal lines recur in every entry.
std::string ChangeLog(int newest, int count) {
    std::string out;
    for (int release = newest; release > newest - count; --release) {
        const std::string version = std::to_string(release);
        out += "tool (1." + version + ") unstable; urgency=medium\n\n";
        out += "  * Fixed the reading of option " + version + ".\n";
        out += "  * Sped up case " + version + ".\n\n";
        out += " -- Sam Smith <sam@example.org>  Mon, 1 Jan 20" + version + "\n\n";
    }
    return out;
}

// Small functions whose closing braces and blank lines repeat in every one.
std::string Functions(int count, int changed = -1) {
    std::string out;
    for (int f = 0; f < count; ++f) {
        out += "int f" + std::to_string(f) + "(int x)\n{\n";
        out += "    return x * " + std::to_string(f == changed ? 1000 + f : f) + ";\n}\n\n";
    }
    return out;
}

struct Counts {
    std::int64_t Deleted = 0;
    std::int64_t Added = 0;
};

// Checks that every line of both files is listed once and in order, and counts the lines
// listed as deleted and as added.
Counts CheckEveryLineOnce(const test::Comparison& c, const std::string& oldFile,
                          const std::string& newFile) {
    Counts counts;
    LineNumber lastOld = 0;
    LineNumber lastNew = 0;
    for (const ListingLine& r : c.Records) {
        if (r.OldNumber != NoLineNumber) {
            EXPECT_EQ(r.OldNumber, ++lastOld);
        }
        if (r.NewNumber != NoLineNumber) {
            EXPECT_EQ(r.NewNumber, ++lastNew);
        }
        counts.Deleted += r.Kind == ListingKind::OldOnly && r.OldNumber != NoLineNumber;
        counts.Added += r.Kind == ListingKind::NewOnly && r.NewNumber != NoLineNumber;
    }
    EXPECT_EQ(lastOld, std::count(oldFile.begin(), oldFile.end(), '\n'));
    EXPECT_EQ(lastNew, std::count(newFile.begin(), newFile.end(), '\n'));
    return counts;
}

struct AnchoredCase {
    const char* name;
    std::string oldFile;
    std::string newFile;
    std::int16_t result;
    Counts anchored;  // lines deleted and added by the anchored matching
};

class AnchoredListing : public testing::TestWithParam<AnchoredCase> {};

TEST_P(AnchoredListing, EveryLineOnceAndTheChangedLinesOnly) {
    const AnchoredCase& c = GetParam();
    for (SearchStrategy strategy : {SearchStrategy::Scan, SearchStrategy::Indexed}) {
        const test::Comparison result = Compare(c.oldFile, c.newFile, Anchored(), strategy);
        EXPECT_EQ(result.Result, c.result);
        const Counts counts = CheckEveryLineOnce(result, c.oldFile, c.newFile);
        EXPECT_EQ(counts.Deleted, c.anchored.Deleted);
        EXPECT_EQ(counts.Added, c.anchored.Added);
    }
}

const std::string Thousand = Text(0, 1000);

INSTANTIATE_TEST_SUITE_P(
    Cases, AnchoredListing,
    testing::Values(
        AnchoredCase{
            "MovedBlock", Thousand, Text(0, 200) + Text(700, 300) + Text(200, 500), 0, {300, 300}},
        AnchoredCase{"InsertionBeyondTheLookAhead",
                     Thousand,
                     Text(0, 300) + Numbered("new ", 0, 882) + Text(300, 700),
                     0,
                     {0, 882}},
        AnchoredCase{"ChangeLogWithASectionOnTop", ChangeLog(40, 30), ChangeLog(41, 31), 0, {0, 7}},
        AnchoredCase{"RepeatedBlankLinesAndBraces",
                     Functions(40),
                     Functions(20) + "int g(int x)\n{\n    return -x;\n}\n\n" +
                         Functions(40, 30).substr(Functions(20).size()),
                     0,
                     {1, 6}},
        AnchoredCase{"EveryLineRepeatsSoNoAnchor",
                     Repeat("ab", 1000),
                     Repeat("ab", 500) + "b\n" + Repeat("ab", 500),
                     0,
                     {0, 1}},
        AnchoredCase{"NumberedLinesInsertedAbove",
                     Numbered("a", 0, 1000),
                     Numbered("n", 0, 200) + Numbered("a", 0, 1000),
                     0,
                     {0, 200}},
        AnchoredCase{"Identical", Thousand, Thousand, 1, {0, 0}},
        AnchoredCase{"EmptyOld", "", Letters("abc"), 0, {0, 3}},
        AnchoredCase{"EmptyNew", Letters("abc"), "", 0, {3, 0}},
        // "x14" and "x60" have the same key: an anchor, listed as a false match.
        AnchoredCase{"FalseMatchAnchor",
                     Letters("pq") + "x14\n" + Letters("rs"),
                     Letters("pq") + "x60\n" + Letters("rs"),
                     0,
                     {1, 1}}),
    [](const testing::TestParamInfo<AnchoredCase>& info) { return info.param.name; });

// The classic matching falls out of step on these, which is why the anchors exist.
TEST(AnchoredListing, ClassicMatchingMarksMoreOnAnInsertionBeyondTheLookAhead) {
    const std::string newFile = Text(0, 300) + Numbered("new ", 0, 882) + Text(300, 700);
    const test::Comparison classic = Compare(Thousand, newFile, Anchored(false));
    const Counts counts = CheckEveryLineOnce(classic, Thousand, newFile);
    EXPECT_GT(counts.Deleted, 0);
    EXPECT_GT(counts.Added, 882);
}

// Around and between the anchors the listing is the classic one: runs that span an
// anchor stay one run in a short listing, and the columns and rows are laid out alike.
TEST(AnchoredListing, ShortListingKeepsRunsAcrossAnchors) {
    Settings settings = Anchored();
    settings.FullList = 0;
    settings.Composite = 1;
    const test::Comparison c = Compare(Letters("abcdXefgh"), Letters("abcdYefgh"), settings);
    const std::string sep = "C 0 0 1     |     |";
    EXPECT_EQ(Describe(c.Records),
              (std::vector<std::string>{"C 1 1 0 a", sep, "C 4 4 2 d", "O 5 0 3 X", "N 0 5 4 Y",
                                        "C 6 6 5 e", "C 0 0 6     |     |", "C 9 9 7 h"}));
}

TEST(UniqueAnchors, LongestIncreasingRunOfLinesUniqueInBoth) {
    // Keys 1..6: 1 repeats in Old, 4 is missing from New; 5 sits before 2 and 3 in New.
    const std::vector<std::int32_t> oldKeys{1, 2, 3, 1, 4, 5, 6};
    const std::vector<std::int32_t> newKeys{5, 2, 3, 1, 6};
    EXPECT_EQ(FindUniqueAnchors(oldKeys, newKeys),
              (std::vector<std::int32_t>{NoAnchor, 1, 2, NoAnchor, NoAnchor, NoAnchor, 4}));
}

// A key with more copies than a bucket sorts by insertion is still found to repeat, and
// the unique keys that share its bucket still pair.
TEST(UniqueAnchors, KeyWithManyCopiesIsNoAnchor) {
    std::vector<std::int32_t> oldKeys(40, 7);
    std::vector<std::int32_t> newKeys(50, 7);
    for (std::int32_t key = 100; key < 120; ++key) {
        oldKeys.push_back(key);
        newKeys.insert(newKeys.begin() + (key - 100), key);
    }
    const std::vector<std::int32_t> partners = FindUniqueAnchors(oldKeys, newKeys);
    for (std::size_t o = 0; o < oldKeys.size(); ++o) {
        EXPECT_EQ(partners[o], o < 40 ? NoAnchor : static_cast<std::int32_t>(o - 40)) << o;
    }
}

// Against a plain quadratic longest increasing run over the pairs of unique keys.
TEST(UniqueAnchors, RandomKeysGiveALongestRunOfUniquePairs) {
    std::mt19937 random(5);
    for (int round = 0; round < 500; ++round) {
        const auto randomKeys = [&] {
            std::vector<std::int32_t> keys(random() % 30);
            for (std::int32_t& key : keys) key = static_cast<std::int32_t>(random() % 25);
            return keys;
        };
        const std::vector<std::int32_t> oldKeys = randomKeys();
        const std::vector<std::int32_t> newKeys = randomKeys();
        const auto uniqueIn = [](const std::vector<std::int32_t>& keys, std::int32_t key) {
            return std::count(keys.begin(), keys.end(), key) == 1;
        };
        std::vector<std::pair<std::size_t, std::size_t>> pairs;
        for (std::size_t o = 0; o < oldKeys.size(); ++o) {
            if (!uniqueIn(oldKeys, oldKeys[o]) || !uniqueIn(newKeys, oldKeys[o])) continue;
            pairs.emplace_back(
                o, std::find(newKeys.begin(), newKeys.end(), oldKeys[o]) - newKeys.begin());
        }
        std::vector<int> longest(pairs.size(), 1);
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            for (std::size_t j = 0; j < i; ++j) {
                if (pairs[j].second < pairs[i].second)
                    longest[i] = std::max(longest[i], longest[j] + 1);
            }
        }
        const std::vector<std::int32_t> partners = FindUniqueAnchors(oldKeys, newKeys);
        ASSERT_EQ(partners.size(), oldKeys.size());
        std::int64_t anchors = 0;
        std::int32_t lastNew = -1;
        for (std::size_t o = 0; o < partners.size(); ++o) {
            if (partners[o] == NoAnchor) continue;
            ++anchors;
            EXPECT_GT(partners[o], lastNew);
            lastNew = partners[o];
            EXPECT_TRUE(uniqueIn(oldKeys, oldKeys[o]) && uniqueIn(newKeys, oldKeys[o]));
            EXPECT_EQ(newKeys[static_cast<std::size_t>(partners[o])], oldKeys[o]);
        }
        EXPECT_EQ(anchors, longest.empty() ? 0 : *std::max_element(longest.begin(), longest.end()));
    }
}

// Files long enough that every step of finding the unique lines runs on two threads: every
// anchor pairs a key unique in both files, they go forward in both, and there are as many as
// the longest such run.
TEST(UniqueAnchors, LongFilesGiveALongestRunOfUniquePairs) {
    constexpr std::int32_t kKeys = 2'400'000;
    std::mt19937 random(17);
    const auto randomKeys = [&](std::size_t count) {
        std::vector<std::int32_t> keys(count);
        for (std::int32_t& key : keys) key = static_cast<std::int32_t>(random() % kKeys);
        return keys;
    };
    const std::vector<std::int32_t> oldKeys = randomKeys(1'100'000);
    const std::vector<std::int32_t> newKeys = randomKeys(1'200'000);
    std::vector<std::int32_t> oldCount(kKeys), newCount(kKeys), newLine(kKeys);
    for (const std::int32_t key : oldKeys) ++oldCount[static_cast<std::size_t>(key)];
    for (std::size_t n = 0; n < newKeys.size(); ++n) {
        const auto key = static_cast<std::size_t>(newKeys[n]);
        ++newCount[key];
        newLine[key] = static_cast<std::int32_t>(n);
    }
    const auto uniqueInBoth = [&](std::int32_t key) {
        return oldCount[static_cast<std::size_t>(key)] == 1 &&
               newCount[static_cast<std::size_t>(key)] == 1;
    };
    std::vector<std::int32_t> tails;  // patience sorting of the unique pairs, in Old order
    for (const std::int32_t key : oldKeys) {
        if (!uniqueInBoth(key)) continue;
        const std::int32_t line = newLine[static_cast<std::size_t>(key)];
        const auto at = std::lower_bound(tails.begin(), tails.end(), line);
        if (at == tails.end()) {
            tails.push_back(line);
        } else {
            *at = line;
        }
    }
    const std::vector<std::int32_t> partners = FindUniqueAnchors(oldKeys, newKeys);
    std::size_t anchors = 0;
    std::int32_t lastNew = -1;
    for (std::size_t o = 0; o < partners.size(); ++o) {
        if (partners[o] == NoAnchor) continue;
        ++anchors;
        ASSERT_GT(partners[o], lastNew);
        lastNew = partners[o];
        ASSERT_TRUE(uniqueInBoth(oldKeys[o]));
        ASSERT_EQ(newLine[static_cast<std::size_t>(oldKeys[o])], partners[o]);
    }
    EXPECT_EQ(anchors, tails.size());
}

// Whatever the input and options, every line is listed once and in order, and both
// searches give the same anchored listing.
TEST(AnchoredListing, RandomFilesEveryLineOnceAndStrategiesAgree) {
    std::mt19937 random(11);
    const char* const pool[] = {"a\n", "b\n", "\r\n", "}\n", "A\n", " a\n", "x14\n", "x60\n"};
    for (int round = 0; round < 300; ++round) {
        auto randomFile = [&] {
            std::string file;
            const int lines = static_cast<int>(random() % 40);
            for (int i = 0; i < lines; ++i) {
                const unsigned pick = random() % (std::size(pool) + 6);
                file += pick < std::size(pool) ? pool[pick]
                                               : "u" + std::to_string(random() % 30) + "\n";
            }
            return file;
        };
        const std::string oldFile = randomFile();
        const std::string newFile = randomFile();
        Settings settings = Anchored();
        settings.Composite = random() % 2;
        settings.FullList = random() % 2;
        settings.MinSync = static_cast<std::int32_t>(random() % 5);
        settings.MaxCompare = static_cast<std::int32_t>(random() % 12);
        settings.IgnoreCase = random() % 2;
        settings.IgnoreWSpace = random() % 2;
        const test::Comparison scan = Compare(oldFile, newFile, settings, SearchStrategy::Scan);
        const test::Comparison indexed =
            Compare(oldFile, newFile, settings, SearchStrategy::Indexed);
        ASSERT_EQ(Describe(scan.Records), Describe(indexed.Records)) << oldFile << "|" << newFile;
        settings.FullList = 1;
        CheckEveryLineOnce(Compare(oldFile, newFile, settings), oldFile, newFile);
        if (oldFile == newFile) {
            EXPECT_EQ(scan.Result, 1);
        }
    }
}

}  // namespace
}  // namespace zw
