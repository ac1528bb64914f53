/*
 * Tests the list of recently compared file pairs, and the reading and writing of remembered state
 * through an IniFile. AddRecentPair is fed pairs in order, and the test checks the list's order,
 * its length and which pairs it refuses. WriteRemembered and ReadRemembered are then checked to
 * round trip while keeping the rest of the file.
 */
#include "app/settings/remembered.h"

#include <gtest/gtest.h>

namespace zw {
namespace {

// The paths differ with n, so two pairs compare equal only for the same n.
RecentPair Pair(int n) { return {"/a/old" + std::to_string(n), "/b/new" + std::to_string(n)}; }

TEST(RecentPairs, NewestFirstWithoutRepeatsAndAtMostTen) {
    std::vector<RecentPair> recent;
    for (int n = 1; n <= 12; ++n) AddRecentPair(recent, Pair(n));
    ASSERT_EQ(recent.size(), MostRecentPairs);
    EXPECT_EQ(recent.front(), Pair(12));
    // Twelve pairs went in and the oldest one kept is pair 3, so pairs 1 and 2 fell off the end.
    EXPECT_EQ(recent.back(), Pair(3));
    AddRecentPair(recent, Pair(7));  // compared again: moves to the top, once
    EXPECT_EQ(recent.front(), Pair(7));
    EXPECT_EQ(std::count(recent.begin(), recent.end(), Pair(7)), 1);
    EXPECT_EQ(recent.size(), MostRecentPairs);
    const struct {
        const char* name;
        RecentPair pair;
    } unstorable[] = {{"line feed", {"/a/x\ny", "/b"}},
                      {"carriage return", {"/a", "/b\r"}},
                      {"leading blank", {" /a", "/b"}},
                      {"trailing tab", {"/a", "/b\t"}},
                      {"empty", {"", "/b"}}};
    // Pairs with a line break, a blank at either end or an empty path are refused, so pair 7 stays
    // at the front.
    for (const auto& c : unstorable) {
        AddRecentPair(recent, c.pair);
        EXPECT_EQ(recent.front(), Pair(7)) << c.name;
    }
}

TEST(Remembered, RoundTripKeepsTheRestOfTheFile) {
    const std::string before =
        "; my settings\r\n[View]\r\nComposite=1\r\nOwnKey=kept\r\n[Other]\r\nx=1\r\n";
    Remembered written;
    // Adding 3, 2 and then 1 leaves the list newest first, as 1, 2, 3.
    for (int n = 3; n >= 1; --n) AddRecentPair(written.Recent, Pair(n));
    written.Frame = {true, -20, 35, 900, 600, true};
    IniFile ini(before);
    WriteRemembered(written, ini);
    EXPECT_EQ(ini.Text().substr(0, before.size()), before);
    // The first line end after the old text must be preceded by a CR, so the added lines end in
    // CRLF like the rest of the file.
    EXPECT_EQ(ini.Text().find('\n', before.size()) - 1, ini.Text().find("\r\n", before.size()))
        << "added lines use the file's own line end";
    Remembered read;
    ReadRemembered(ini, read);
    EXPECT_EQ(read, written);

    // A shorter list reads back shorter; the frame's place is left as it was.
    Remembered shorter = written;
    shorter.Recent.resize(1);
    shorter.Frame.Known = false;
    // With Known false the frame's keys are not written, so reading back still gives the old
    // frame.
    WriteRemembered(shorter, ini);
    ReadRemembered(ini, read);
    EXPECT_EQ(read.Recent, shorter.Recent);
    EXPECT_EQ(read.Frame, written.Frame);
}

TEST(Remembered, FrameNeedsASize) {
    const struct {
        const char* name;
        std::string text;
        bool known;
    } cases[] = {{"nothing", "", false},
                 {"no height", "[Frame]\nX=1\nY=2\nWidth=300\n", false},
                 {"a word for the width", "[Frame]\nWidth=wide\nHeight=200\n", false},
                 {"negative size", "[Frame]\nWidth=-300\nHeight=200\n", false},
                 {"a size", "[Frame]\nWidth=300\nHeight=200\n", true}};
    for (const auto& c : cases) {
        Remembered read;
        // A missing height, a width that is a word, or a negative width each leave Known false.
        ReadRemembered(IniFile(c.text), read);
        EXPECT_EQ(read.Frame.Known, c.known) << c.name;
    }
}

}  // namespace
}  // namespace zw
