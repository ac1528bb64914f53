#include "engine/engine.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "tests/engine/engine_fixture.h"

namespace zw {
namespace {

class EngineFixture : public testing::Test {
protected:
    void Open(const std::string& oldBytes, const std::string& newBytes) {
        oldPath = files.Write("old", oldBytes);
        ASSERT_TRUE(oldSource.Open(oldPath));
        ASSERT_TRUE(newSource.Open(files.Write("new", newBytes)));
        engine.OldTable.Source = &oldSource;
        engine.NewTable.Source = &newSource;
        engine.AllocateKeyTables();
    }
    std::int16_t Match(ProgressCheck& progress) {
        listing.ReleaseListing();
        ListingWriter writer(settings, device, listing, listing.Widths);
        return engine.RunMatchPass(writer, progress);
    }

    test::TempFiles files;
    std::string oldPath;
    LineSource oldSource;
    LineSource newSource;
    Settings settings;
    Engine engine{settings};
    Listing listing;
    MeasuringDevice device{test::RowHeight};
    NeverCancel never;
};

TEST_F(EngineFixture, InitEngineRestoresTheComparisonDefaults) {
    settings.MinSync = 9;
    settings.TabSize = -3;
    settings.Composite = 1;
    engine.InitEngine();
    EXPECT_EQ(settings.MinSync, 4);
    EXPECT_EQ(settings.TabSize, 8);
    EXPECT_EQ(settings.MaxCompare, 149);
    EXPECT_EQ(settings.Composite, 1) << "view options are not the engine's";
    EXPECT_EQ(engine.NewTable.Role, FileRole::New);
}

TEST_F(EngineFixture, KeyTablesGrowPastSixteenBits) {
    std::string many;
    for (int i = 0; i < 70000; ++i) many += std::to_string(i % 97) + "\n";
    Open(many, many + "tail\n");
    ASSERT_EQ(engine.ReadAllKeys(never), 0);
    EXPECT_EQ(engine.OldTable.LineCount, 70000);
    EXPECT_EQ(Match(never), 0);
    ASSERT_EQ(listing.Size(), 70002u) << "the tail and its padding row";
    EXPECT_EQ(listing.Last().NewNumber, 70001u);
    EXPECT_EQ(listing.Last().PenY, 10 + 70000 * test::RowHeight);
}

// The number columns are sized for the last line of the longer file.
TEST(Engine, ListingIsToldTheLargestLineNumber) {
    const struct {
        std::string oldBytes, newBytes;
        LineNumber largest;
    } cases[] = {{"", "", NoLineNumber}, {"a\n", "a\nb\nc", 3}, {"a\nb\n", "a\n", 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(test::Compare(c.oldBytes, c.newBytes, Settings{}).LargestLineNumber, c.largest)
            << c.largest;
    }
}

// Lines too long for the read buffer are taken over from it, not copied: they must come
// out as any other line would, expanded, paired and with two texts.
TEST(Engine, HugeLinesAreListedWhole) {
    const std::string huge(9'000'000, 'q');
    const std::string tabbed = "\t" + huge;
    const std::string upper = huge + "Q";
    Settings ignoreCase;
    ignoreCase.IgnoreCase = 1;
    const struct {
        const char* name;
        std::string oldBytes, newBytes;
        Settings settings;
        std::vector<std::string> texts;  // the records' texts, in order
    } cases[] = {
        {"deleted", "a\n" + huge + "\n", "a\nb\n", {}, {" a\n", " " + huge + "\n", " b\n"}},
        {"common", huge + "\n", huge + "\n", {}, {" " + huge + "\n"}},
        {"tab expanded", tabbed, "x", {}, {"         " + huge + "\n", " x\n"}},
        {"two texts", upper, huge + "q", ignoreCase, {" " + upper + "\n\x1A " + huge + "q\n"}},
    };
    for (const auto& c : cases) {
        const test::Comparison listed = test::Compare(c.oldBytes, c.newBytes, c.settings);
        std::vector<std::string> texts;
        for (const ListingLine& record : listed.Records) texts.push_back(record.Text);
        EXPECT_TRUE(texts == c.texts) << c.name;
    }
}

TEST_F(EngineFixture, SecondPassListsTheSame) {
    // Ends with a false match ("ae" and "eb" share a key), short listing.
    settings.FullList = 0;
    Open("x\ny\nae\n", "x\ny\neb\n");
    ASSERT_EQ(engine.ReadAllKeys(never), 0);
    ASSERT_EQ(Match(never), 0);
    const auto first = test::Describe(listing);
    ASSERT_EQ(Match(never), 0);
    EXPECT_EQ(test::Describe(listing), first);
}

TEST_F(EngineFixture, CancelStopsAtOnce) {
    Open(test::Letters("ABCDEFGHIJ"), test::Letters("ABXDYFGHIJ"));
    test::CancelAt keyPass(3);
    EXPECT_EQ(engine.ReadAllKeys(keyPass), Cancelled);
    EXPECT_EQ(engine.NewTable.LineCount, 0) << "the New file is not read after a cancel";
    ASSERT_EQ(engine.ReadAllKeys(never), 0);
    for (int at = 1; at < 12; ++at) {
        test::CancelAt matchPass(at);
        EXPECT_EQ(Match(matchPass), Cancelled) << at;
        EXPECT_LT(listing.Size(), 12u);
    }
    EXPECT_EQ(settings.MinSync, 4);
}

// Inside a huge line both passes check progress while reading and keying it: a cancel there
// stops the pass, and a pass after it lists everything.
TEST_F(EngineFixture, CancelInsideAHugeLineStopsThePass) {
    const std::string huge(40'000'000, 'h');
    Open("a\n" + huge + "\n", "a\nb\n");
    for (const bool keying : {true, false}) {
        SCOPED_TRACE(keying ? "key pass" : "match pass");
        ASSERT_EQ(engine.ReadAllKeys(never), 0);
        int cancelled = 0;
        for (int at = 1;; ++at) {
            test::CancelAt progress(at);
            if ((keying ? engine.ReadAllKeys(progress) : Match(progress)) != Cancelled) break;
            ++cancelled;
        }
        EXPECT_GE(cancelled, 40) << "checks while reading the line";
        ASSERT_EQ(engine.ReadAllKeys(never), 0);
        ASSERT_EQ(Match(never), 0);
        ASSERT_EQ(listing.Size(), 3u);
        EXPECT_EQ(listing.Line(1).Text, " " + huge + "\n");
    }
}

TEST_F(EngineFixture, ChangedFileIsReportedNotListed) {
    const struct {
        const char* name;
        std::string replacement;
        bool timeSetBack;  // the modification time is put back as it was (touch -d)
    } cases[] = {{"shrunk", "a\n", false},
                 {"grown", "a\nb\nc\nd\n", false},
                 {"same size", "x\ny\nz\n", false},
                 {"same size and modification time", "x\ny\nz\n", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Open("a\nb\nc\n", "a\nb\nc\n");
        ASSERT_EQ(engine.ReadAllKeys(never), 0);
        struct stat keyed {};
        ASSERT_EQ(::stat(oldSource.Path().c_str(), &keyed), 0);
        // The change time comes from a clock that moves in ticks of a few milliseconds.
        if (c.timeSetBack) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        files.Write("old", c.replacement);  // rewritten in place: the open file changes
        if (c.timeSetBack) {
            const timespec times[2] = {keyed.st_atim, keyed.st_mtim};
            ASSERT_EQ(::utimensat(AT_FDCWD, oldSource.Path().c_str(), times, 0), 0);
        }
        EXPECT_EQ(Match(never), InputFailed);
        EXPECT_EQ(oldSource.ErrorText(), "changed while being compared");
    }
}

}  // namespace
}  // namespace zw
