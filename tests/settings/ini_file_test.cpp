// Reading and writing the text of a profile file: where a line's section brackets and '=' may
// be, files far larger than any settings file, and the line ends around a written line.
#include "app/settings/ini_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zw {
namespace {

struct LookupCase {
    const char* name;
    std::string text;
    const char* section;
    const char* key;
    std::optional<std::string> value;
};

class IniLookupTest : public testing::TestWithParam<LookupCase> {};

// A line's ']' and '=' count only on that line: a later line's do not make it a section or a
// key, however far the text goes on.
TEST_P(IniLookupTest, FindsTheValueTheLineRulesGive) {
    EXPECT_EQ(IniFile(GetParam().text).Value(GetParam().section, GetParam().key), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, IniLookupTest,
    testing::Values(
        LookupCase{"BracketClosedOnTheNextLine", "[View\n]\nComposite=1\n", "View", "Composite",
                   std::nullopt},
        LookupCase{"BracketClosedOnTheNextCrLfLine", "[View\r\n]=2\r\n", "View", "]", std::nullopt},
        LookupCase{"EqualsOnTheNextLine", "[View]\nComposite\n=1\n", "View", "Composite",
                   std::nullopt},
        LookupCase{"EqualsOnTheNextLineIsAnEmptyKey", "[View]\nComposite\n=1\n", "View", "", "1"},
        LookupCase{"KeyAfterUnclosedSection", "[View]\n[Other\nComposite=1\n", "View", "Composite",
                   "1"}),
    [](const testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

std::string Repeated(const std::string& line, std::size_t count) {
    std::string text;
    text.reserve(line.size() * count);
    for (std::size_t i = 0; i < count; ++i) text += line;
    return text;
}

struct LargeCase {
    const char* name;
    std::string before;  // the text before the section "[S]" that holds K=1
    std::string junk;    // the text between the section line and the key
};

class IniLargeFileTest : public testing::TestWithParam<LargeCase> {};

// Hundreds of thousands of lines that are neither a section nor a key: the value after them
// is read, replaced, and a missing key goes after it, with every other byte kept.
TEST_P(IniLargeFileTest, ReadsAndWritesPastManyLinesOfNeither) {
    const std::string head = GetParam().before + "[S]\n" + GetParam().junk;
    IniFile ini(head + "K=1\n");
    EXPECT_EQ(ini.Value("S", "K"), "1");
    EXPECT_EQ(ini.Value("S", "Missing"), std::nullopt);

    ini.SetValue("s", "k", "22");
    ini.SetValue("S", "L", "3");
    ini.SetValue("T", "M", "4");
    ASSERT_TRUE(ini.Text().starts_with(head));
    EXPECT_EQ(ini.Text().substr(head.size()), "K=22\nL=3\n[T]\nM=4\n");
    EXPECT_EQ(ini.Value("S", "K"), "22");
    EXPECT_EQ(ini.Value("S", "L"), "3");
}

INSTANTIATE_TEST_SUITE_P(
    Large, IniLargeFileTest,
    testing::Values(LargeCase{"UnclosedBracketLines", Repeated("[\n", 200'000), ""},
                    LargeCase{"UnclosedBracketLinesInTheSection", "", Repeated("[\n", 200'000)},
                    LargeCase{"JunkLinesBeforeTheKey", "", Repeated("junk\n", 500'000)}),
    [](const testing::TestParamInfo<LargeCase>& info) { return std::string(info.param.name); });

struct LineEndCase {
    const char* name;
    std::string text;
    const char* section;  // the key "K" is set to "v" in this section
    std::string written;
};

class IniLineEndTest : public testing::TestWithParam<LineEndCase> {};

// A CR that ends a value stays in it, and a CR that ends the text stays a line end, when a
// line is added after it: setting one key leaves every other value as it was.
TEST_P(IniLineEndTest, AddedLineLeavesTheOtherValues) {
    IniFile ini(GetParam().text);
    const std::optional<std::string> beforeS(ini.Value("S", "A"));
    const std::optional<std::string> beforeT(ini.Value("T", "A"));
    ini.SetValue(GetParam().section, "K", "v");
    EXPECT_EQ(ini.Text(), GetParam().written);
    EXPECT_EQ(ini.Value(GetParam().section, "K"), "v");
    EXPECT_EQ(ini.Value("S", "A"), beforeS);
    EXPECT_EQ(ini.Value("T", "A"), beforeT);
}

INSTANTIATE_TEST_SUITE_P(
    LineEnds, IniLineEndTest,
    testing::Values(
        LineEndCase{"KeyAfterValueEndingInCr", "[S]\nA=1\r\r\n", "S", "[S]\nA=1\r\r\nK=v\r\n"},
        LineEndCase{"KeyAfterLastValueEndingInCr", "[S]\nA=1\r\r", "S", "[S]\nA=1\r\r\nK=v\r"},
        LineEndCase{"KeyAfterCrLfValue", "[S]\nA=1\r\n", "S", "[S]\nA=1\nK=v\r\n"},
        LineEndCase{"SectionAfterFinalCr", "[T]\nA=1\r", "S", "[T]\nA=1\r\n[S]\nK=v\n"},
        LineEndCase{"SectionAfterFinalCrInCrLfText", "[T]\r\nA=1\r", "S",
                    "[T]\r\nA=1\r\n[S]\r\nK=v\r\n"},
        LineEndCase{"SectionAfterFinalValueEndingInCr", "[T]\r\nA=1\r\r", "S",
                    "[T]\r\nA=1\r\r\n[S]\r\nK=v\r\n"}),
    [](const testing::TestParamInfo<LineEndCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zw
