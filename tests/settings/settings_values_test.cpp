// How the nine options are read from and written into the text of the settings file.
#include <gtest/gtest.h>

#include <string>

#include "app/settings/ini_file.h"
#include "app/settings/settings_file.h"

namespace zw {
namespace {

// Compares each of the nine fields on its own, so a failure names the field that differs.
void ExpectSameSettings(const Settings& actual, const Settings& expected) {
    EXPECT_EQ(actual.Composite, expected.Composite);
    EXPECT_EQ(actual.FullList, expected.FullList);
    EXPECT_EQ(actual.BoldForAdd, expected.BoldForAdd);
    EXPECT_EQ(actual.IgnoreCase, expected.IgnoreCase);
    EXPECT_EQ(actual.IgnoreWSpace, expected.IgnoreWSpace);
    EXPECT_EQ(actual.TabSize, expected.TabSize);
    EXPECT_EQ(actual.MinSync, expected.MinSync);
    EXPECT_EQ(actual.MaxCompare, expected.MaxCompare);
    EXPECT_EQ(actual.Anchored, expected.Anchored);
}

struct ReadCase {
    const char* name;
    std::string text;
    Settings expected;
};

class ReadSettingsTest : public testing::TestWithParam<ReadCase> {};

// The rows also show how keys are found. Lookups go in file order across sections of the same
// name, so FullList comes from the first [View] and Composite from the later [view]. The first of
// two duplicate keys wins. The NUL row passes an explicit length of 27 so that the string keeps
// the bytes after the NUL.
TEST_P(ReadSettingsTest, StoresEachValueWithItsConversion) {
    // Four fields start at 7, which no expected value uses. This catches a read that leaves an
    // absent key untouched instead of setting its default.
    Settings settings{.Composite = 7, .FullList = 7, .TabSize = 7, .MinSync = 7};
    ReadSettings(IniFile(GetParam().text), settings);
    ExpectSameSettings(settings, GetParam().expected);
}

// Worked conversions from the rows: TabSize keeps its low byte, 300 - 256 = 44, and reads it as
// signed, 200 - 256 = -56. Composite and BoldForAdd are signed 16-bit, so 65535 gives -1. MinSync
// is unsigned 16-bit, so 70000 - 65536 = 4464. MaxCompare stores the count minus one: 65535 gives
// 65534, 1 gives 0, and 0 stays 0. Flags keep their low byte as it is, so 2 stays 2 and 257
// becomes 1, while Anchored becomes 1 for any non-zero low byte.
INSTANTIATE_TEST_SUITE_P(
    Values, ReadSettingsTest,
    testing::Values(
        ReadCase{"EmptyFileGivesDefaults", "", Settings{}},
        ReadCase{"AnchoredIsOnForAnyNonZeroByte", "[Match Params]\nAnchored=2\n", {.Anchored = 1}},
        ReadCase{
            "AnchoredZeroInItsLowByteIsOff", "[Match Params]\nAnchored=256\n", {.Anchored = 0}},
        ReadCase{"AbsentKeysKeepTheirDefaults", "[View]\nComposite=1\n", {.Composite = 1}},
        ReadCase{"KeyInAnotherSectionIsAbsent", "[Other]\nTabSize=3\n", {}},
        ReadCase{"KeyBeforeAnySectionIsAbsent", "TabSize=3\n[Match Options]\n", {}},
        ReadCase{"CommentedKeyIsAbsent", "[Match Options]\n;TabSize=3\n#TabSize=2\n", {}},
        ReadCase{
            "DigitsThenLettersGiveTheDigits", "[Match Params]\nMinSync=12abc\n", {.MinSync = 12}},
        ReadCase{"LettersOnlyGiveZero", "[Match Options]\nTabSize=abc\n", {.TabSize = 0}},
        ReadCase{"EmptyValueGivesZero", "[Match Params]\nMinSync=\n", {.MinSync = 0}},
        ReadCase{"NegativeNumberGivesZero",
                 "[View]\nFullList=-1\n[Match Params]\nMaxCompare=-5\n",
                 {.FullList = 0, .MaxCompare = 0}},
        ReadCase{"FlagKeepsItsLowByte",
                 "[View]\nFullList=256\n[Match Options]\nIgnoreCase=257\n",
                 {.FullList = 0, .IgnoreCase = 1}},
        ReadCase{"TabSizeKeepsItsLowByte", "[Match Options]\nTabSize=300\n", {.TabSize = 44}},
        ReadCase{"TabSizeByteIsSigned", "[Match Options]\nTabSize=200\n", {.TabSize = -56}},
        ReadCase{"SixteenBitFlagIsSigned",
                 "[View]\nComposite=65535\nBoldForAdd=32768\n",
                 {.Composite = -1, .BoldForAdd = -32768}},
        ReadCase{"CountsAreWidenedUnsigned",
                 "[Match Params]\nMinSync=40000\nMaxCompare=65535\n",
                 {.MinSync = 40000, .MaxCompare = 65534}},
        ReadCase{
            "MaxCompareIsHeldAsCountMinusOne", "[Match Params]\nMaxCompare=1\n", {.MaxCompare = 0}},
        ReadCase{"MaxCompareZeroStaysZero", "[Match Params]\nMaxCompare=0\n", {.MaxCompare = 0}},
        ReadCase{"OverflowWrapsToLow16Bits", "[Match Params]\nMinSync=70000\n", {.MinSync = 4464}},
        ReadCase{"HugeDigitStringStaysDefined",
                 "[Match Params]\nMinSync=99999999999999999999999999999999999999\n",
                 {.MinSync = 65535}},
        ReadCase{"BlanksAroundValueAreIgnored",
                 "[Match Options]\nIgnoreCase= 1 \nIgnoreWSpace\t=\t2\t\nTabSize = 3\n",
                 {.IgnoreCase = 1, .IgnoreWSpace = 2, .TabSize = 3}},
        ReadCase{"NamesIgnoreLetterCase", "[match OPTIONS]\ntabsize=5\n", {.TabSize = 5}},
        ReadCase{"BomAndCrLfDoNotHideTheFirstSection",
                 "\xEF\xBB\xBF[View]\r\nComposite=1\r\n",
                 {.Composite = 1}},
        ReadCase{
            "FirstDuplicateKeyWins", "[Match Options]\nTabSize=3\nTabSize=5\n", {.TabSize = 3}},
        ReadCase{"RepeatedSectionIsSearchedInOrder",
                 "[View]\nFullList=0\n[Other]\nComposite=9\n[view]\nFullList=1\nComposite=2\n",
                 {.Composite = 2, .FullList = 0}},
        ReadCase{"NulEndsTheDigits",
                 std::string("[Match Params]\nMinSync=3\0"
                             "9\n",
                             27),
                 {.MinSync = 3}}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// An empty IniFile gets the three sections and nine keys in this fixed order, with LF line ends.
TEST(WriteSettingsTest, FirstWriteHoldsTheNineKeysInOrder) {
    IniFile ini;
    WriteSettings(Settings{}, ini);
    EXPECT_EQ(ini.Text(),
              "[View]\nComposite=0\nFullList=1\nBoldForAdd=0\n"
              "[Match Options]\nIgnoreCase=0\nIgnoreWSpace=0\nTabSize=8\n"
              "[Match Params]\nMinSync=4\nMaxCompare=150\nAnchored=0\n");
}

struct WriteCase {
    const char* name;
    Settings settings;
    const char* section;
    const char* key;
    const char* text;
};

class WriteValueTest : public testing::TestWithParam<WriteCase> {};

TEST_P(WriteValueTest, WritesTheValueInItsWidth) {
    IniFile ini;
    WriteSettings(GetParam().settings, ini);
    EXPECT_EQ(ini.Value(GetParam().section, GetParam().key), GetParam().text);
}

// MaxCompare is written as the stored value plus one, so 0 gives 1 and 99 gives 100. A count above
// 32767 is written as signed 16-bit, 40000 - 65536 = -25536. Anchored 7 is written as 1.
INSTANTIATE_TEST_SUITE_P(
    Values, WriteValueTest,
    testing::Values(
        WriteCase{
            "MaxCompareZeroIsWrittenAsOne", {.MaxCompare = 0}, "Match Params", "MaxCompare", "1"},
        WriteCase{
            "MaxCompareShowsTheCount", {.MaxCompare = 99}, "Match Params", "MaxCompare", "100"},
        WriteCase{
            "CountAbove32767IsNegative", {.MinSync = 40000}, "Match Params", "MinSync", "-25536"},
        WriteCase{"TabSizeIsASignedByte", {.TabSize = -56}, "Match Options", "TabSize", "-56"},
        WriteCase{"CompositeIsSigned16Bits", {.Composite = -1}, "View", "Composite", "-1"},
        WriteCase{"AnchoredIsAFlag", {.Anchored = 7}, "Match Params", "Anchored", "1"}),
    [](const testing::TestParamInfo<WriteCase>& info) { return std::string(info.param.name); });

// Everything but the values the program sets survives a write byte for byte: the BOM, CRLF
// line ends, comments, blank lines, foreign sections and keys, the blanks around a value, a
// duplicate key and a missing final line end.
TEST(WriteSettingsTest, KeepsEveryOtherByteOfTheFile) {
    IniFile ini(
        "\xEF\xBB\xBF; options\r\n[view]\r\nComposite = 0 \r\n; keep me\r\n[Fonts]\r\n"
        "Face=Mono\r\n\r\n[Match Options]\r\nTabSize=8\r\nTabSize=5\r\n[Match Params]\r\n"
        "MinSync=4\r\nExtra=x");
    // In [view], which is found despite its letter case, the missing FullList and BoldForAdd go
    // right after the section's last key line, ahead of the comment that follows it. In [Match
    // Options] only the first TabSize is replaced, and the new keys follow the duplicate. After
    // Extra=x a CRLF is added before the new keys, and the last new key again has no line end.
    WriteSettings({.Composite = 1, .TabSize = 4, .MinSync = 6, .MaxCompare = 99}, ini);
    EXPECT_EQ(ini.Text(),
              "\xEF\xBB\xBF; options\r\n[view]\r\nComposite = 1 \r\nFullList=1\r\nBoldForAdd=0"
              "\r\n; keep me\r\n[Fonts]\r\nFace=Mono\r\n\r\n[Match Options]\r\nTabSize=4\r\n"
              "TabSize=5\r\nIgnoreCase=0\r\nIgnoreWSpace=0\r\n[Match Params]\r\nMinSync=6\r\n"
              "Extra=x\r\nMaxCompare=100\r\nAnchored=0");
}

TEST(WriteSettingsTest, ReadsBackWhatItWrote) {
    Settings written{.Composite = 1,
                     .FullList = 0,
                     .BoldForAdd = 1,
                     .IgnoreCase = 1,
                     .IgnoreWSpace = 1,
                     .TabSize = 3,
                     .MinSync = 32767,
                     .MaxCompare = 0,
                     .Anchored = 1};
    // The unreadable MinSync=abc must be replaced rather than followed by a duplicate, since the
    // first duplicate wins on reading. 32767 is the largest MinSync that is written as a positive
    // number, and MaxCompare 0 round trips through the written 1.
    IniFile ini("[Match Params]\nMinSync=abc\n");
    WriteSettings(written, ini);
    Settings read;
    ReadSettings(ini, read);
    ExpectSameSettings(read, written);
}

TEST(WriteSettingsTest, AddsMissingSectionAfterTextWithoutFinalLineEnd) {
    IniFile ini("[Other]\r\nA=1");
    // A CRLF is added to end A=1 before the new section, and the new lines take the file's CRLF
    // line ends.
    ini.SetValue("View", "Composite", "1");
    EXPECT_EQ(ini.Text(), "[Other]\r\nA=1\r\n[View]\r\nComposite=1\r\n");
}

}  // namespace
}  // namespace zw
