/*
 * Tests LineSource, which hands out each line through ReadLine as a view that always ends in a
 * line feed. The cases cover a missing last line feed, NUL bytes, CR LF, and lines too long for
 * the read buffer. They also check how a 0x1A byte comes out: within a line the first one becomes
 * 0xFE, and one that ends the file is dropped. Rewind must give the same lines again, and
 * TakeLongLine moves a huge line's text out exactly once. A cancel at any progress check ends a
 * huge read, and SkipHead and ReadBytes are tested beside the line reads. Open refuses anything
 * that is not a regular file, with a readable reason.
 */
#include "engine/line_source.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/engine/engine_fixture.h"

namespace zw {
namespace {

// Stops at the first result other than Line, so an error ends the list just as End does. Each view
// is copied into a string before the next ReadLine.
std::vector<std::string> ReadAll(LineSource& source) {
    std::vector<std::string> lines;
    std::string_view line;
    while (source.ReadLine(line) == ReadResult::Line) lines.emplace_back(line);
    return lines;
}

struct ReadCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
};

class Reading : public testing::TestWithParam<ReadCase> {};

TEST_P(Reading, DeliversWholeLinesTwice) {
    test::TempFiles files;
    LineSource source;
    ASSERT_TRUE(source.Open(files.Write("f", GetParam().bytes)));
    EXPECT_EQ(ReadAll(source), GetParam().lines);
    ASSERT_TRUE(source.Rewind());
    // The read after Rewind must match the first one, 0xFE marks included.
    EXPECT_EQ(ReadAll(source), GetParam().lines);
}

// Long has no 0x1A byte, so it comes back as written plus a line feed.
const std::string Long(3'000'000, 'x');
// Past the largest read buffer: read into a string of its own.
const std::string Huge = std::string(4'500'000, 'y') + "\x1A" + std::string(4'500'000, 'z');
// What ReadLine gives for Huge: the 0x1A byte in its middle is turned into 0xFE, as in shorter
// lines.
const std::string MarkedHuge = std::string(4'500'000, 'y') + "\xFE" + std::string(4'500'000, 'z');

// Only a line feed ends a line: CarriageReturnsOnly is one line, and a last line without a line
// feed gets one added.
INSTANTIATE_TEST_SUITE_P(
    Cases, Reading,
    testing::Values(ReadCase{"Empty", "", {}},
                    ReadCase{"LastLineWithoutLineFeed", "a\nb", {"a\n", "b\n"}},
                    ReadCase{"TrailingEndOfTextByte", "a\n\x1A", {"a\n"}},
                    ReadCase{"OnlyFirstEndOfTextByteMarked",
                             "a\x1A"
                             "b\x1A"
                             "c\n",
                             {"a\xFE"
                              "b\x1A"
                              "c\n"}},
                    ReadCase{"EndOfTextLineMidFile", "x\n\x1A\ny\n", {"x\n", "\xFE\n", "y\n"}},
                    ReadCase{"NulKeptAndNextLineIntact",
                             std::string("a\0b\nc\nd\n", 8),
                             {std::string("a\0b\n", 4), "c\n", "d\n"}},
                    ReadCase{"CarriageReturnsOnly", "a\rb\rc\r", {"a\rb\rc\r\n"}},
                    ReadCase{"CrLfKept", "a\r\nb\r\n", {"a\r\n", "b\r\n"}},
                    ReadCase{"LongLinesWhole",
                             Long + "\n" + Long + "y\nnext\n",
                             {Long + "\n", Long + "y\n", "next\n"}},
                    ReadCase{"LongLastLineWithoutLineFeed", "a\n" + Long, {"a\n", Long + "\n"}},
                    ReadCase{
                        "HugeLinesWholeAndMarked",
                        "a\n" + Huge + "\nb\n" + Huge + "\n" + Huge,
                        {"a\n", MarkedHuge + "\n", "b\n", MarkedHuge + "\n", MarkedHuge + "\n"}}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

TEST(HugeLines, AreHandedOverOnceWithALeadingBlank) {
    test::TempFiles files;
    LineSource source;
    ASSERT_TRUE(source.Open(files.Write("f", "a\n" + Huge + "\nb\n")));
    std::string text = "kept";
    std::string_view line;
    ASSERT_EQ(source.ReadLine(line), ReadResult::Line);
    // The short first line is in the read buffer, so it is refused and text keeps its old value.
    EXPECT_FALSE(source.TakeLongLine(line, text)) << "a line of the read buffer";
    ASSERT_EQ(source.ReadLine(line), ReadResult::Line);
    // A view of only part of the delivered line is refused as well, and text is still untouched
    // after both refusals.
    EXPECT_FALSE(source.TakeLongLine(line.substr(1), text)) << "not the line delivered";
    EXPECT_EQ(text, "kept");
    ASSERT_TRUE(source.TakeLongLine(line, text));
    // The handed-over text is the marked line, with a blank in front and the line feed kept.
    EXPECT_EQ(text, " " + MarkedHuge + "\n");
    EXPECT_FALSE(source.TakeLongLine(line, text)) << "handed over already";
    ASSERT_EQ(source.ReadLine(line), ReadResult::Line);
    // Reading goes on as normal after the hand-over.
    EXPECT_EQ(line, "b\n");
    EXPECT_EQ(source.ReadLine(line), ReadResult::End);
}

// A huge line is measured and read in pieces with progress checked between them; a cancel
// at any of those checks ends the read, and the source reads everything again once rewound.
TEST(HugeLines, CancelStopsTheReadAtEveryCheck) {
    test::TempFiles files;
    LineSource source;
    ASSERT_TRUE(source.Open(files.Write("f", "a\n" + Huge + "\nb\n")));
    std::string_view line;
    int cancelled = 0;
    // Each round rewinds, reads the short line, and cancels the huge read one check later than the
    // round before, until the read completes.
    for (int at = 1;; ++at) {
        ASSERT_TRUE(source.Rewind());
        ASSERT_EQ(source.ReadLine(line), ReadResult::Line);
        test::CancelAt progress(at);
        // Progress is given to this read alone, so only the checks made for the huge line are
        // counted.
        const ReadResult result = source.ReadLine(line, &progress);
        if (result != ReadResult::Cancelled) {
            ASSERT_EQ(result, ReadResult::Line);
            EXPECT_EQ(line, MarkedHuge + "\n");
            break;
        }
        ++cancelled;
    }
    EXPECT_GE(cancelled, 7) << "checks for each MiB past the buffer looked at and each read";
    ASSERT_TRUE(source.Rewind());
    // No cancel may leave the source broken: once rewound, all three lines come back in full.
    EXPECT_EQ(ReadAll(source), (std::vector<std::string>{"a\n", MarkedHuge + "\n", "b\n"}));
}

TEST(Reading, SkipsAHeadAndReadsBytesBesideTheLines) {
    test::TempFiles files;
    const std::string path = files.Write("f", "a\nb\r\nc");
    LineSource source;
    ASSERT_TRUE(source.Open(path));
    // SkipHead(2) leaves out "a\n", the file's first two bytes and its first line.
    ASSERT_TRUE(source.SkipHead(2));
    std::string_view line;
    ASSERT_EQ(source.ReadLine(line), ReadResult::Line);
    EXPECT_EQ(line, "b\r\n");
    char bytes[16];
    // ReadBytes copies from byte offset 1 to the end of the file and returns the count, 5. The raw
    // bytes show that the file has no line feed after 'c'.
    ASSERT_EQ(source.ReadBytes(1, bytes, sizeof bytes), 5);
    EXPECT_EQ(std::string_view(bytes, 5), "\nb\r\nc");
    // ReadBytes does not move the line position, so the next line is still "c".
    ASSERT_EQ(source.ReadLine(line), ReadResult::Line);
    EXPECT_EQ(line, "c\n");
    ASSERT_TRUE(source.Rewind());
    // Rewind goes back to the end of the skipped head, not to the file's start; opening again
    // drops the skip.
    EXPECT_EQ(ReadAll(source), (std::vector<std::string>{"b\r\n", "c\n"}));
    ASSERT_TRUE(source.Open(path));
    EXPECT_EQ(ReadAll(source), (std::vector<std::string>{"a\n", "b\r\n", "c\n"}));
}

TEST(Opening, RefusesWhatIsNotARegularFile) {
    test::TempFiles files;
    const std::string fifo = (files.Dir() / "fifo").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string path;
        std::string problem;
    } cases[] = {
        {(files.Dir() / "missing").string(), "No such file or directory"},
        {files.Dir().string(), "is a directory"},
        {fifo, "is not a regular file"},
        {"/dev/zero", "is not a regular file"},
    };
    // Each refused Open leaves the source closed with a reason. The missing path gives the
    // system's message and the other cases the source's own wording.
    for (const auto& c : cases) {
        LineSource source;
        EXPECT_FALSE(source.Open(c.path)) << c.path;
        EXPECT_EQ(source.ErrorText(), c.problem) << c.path;
        EXPECT_FALSE(source.IsOpen());
    }
}

TEST(Opening, ReadsFilesThatReportSizeZero) {
    LineSource source;
    // A /proc file reports size zero yet has many lines, and more than five must be read, so a
    // reported size of zero does not end the reading.
    ASSERT_TRUE(source.Open("/proc/self/status"));
    EXPECT_GT(ReadAll(source).size(), 5u);
}

}  // namespace
}  // namespace zw
