/*
 * Checks the line key and CompareLines from engine/line_key.h: fixed key values, the 16-bit wrap
 * of each term, and that keying in pieces or with padding after the bytes gives the same key as
 * keying the whole line. The table of line pairs then checks key equality and CompareLines
 * separately under each option pair. The two can disagree: CollidingKeys has equal keys for
 * unequal lines, and the form feed and CR LF cases have unequal keys for lines that compare equal.
 * So key equality alone never settles whether two lines are equal.
 */
#include "engine/line_key.h"

#include <gtest/gtest.h>

namespace zw {
namespace {

// Builds default Settings with only the two flags changed; every test here keys with these flags
// alone.
Settings Options(bool ignoreCase, bool ignoreSpace) {
    Settings settings;
    settings.IgnoreCase = ignoreCase;
    settings.IgnoreWSpace = ignoreSpace;
    return settings;
}

TEST(LineKey, KnownValues) {
    EXPECT_EQ(LineKey("\r\n", Options(false, false)), BlankLineKey);
    // With no option set a lone line feed gets an ordinary key, while a CR LF line gets the blank
    // key, so the line end alone does not make a line blank.
    EXPECT_EQ(LineKey("\n", Options(false, false)), 210);
    // With spaces ignored, blanks and tabs drop out, and what is left keys like the bare CR LF
    // line.
    EXPECT_EQ(LineKey(" \t \r\n", Options(false, true)), BlankLineKey);
    // 0xFF is -1 and is not folded: -1 * 3 * 7 + 10 * 4 * 7.
    EXPECT_EQ(LineKey("\xFF\n", Options(false, false)), 259);
    EXPECT_EQ(LineKey("\xFF\n", Options(true, false)), 259);
}

TEST(LineKey, TermsWrapToSixteenBits) {
    // Position 10000: 120 * 10003 * 7 wraps; the key must match a plain 16-bit evaluation.
    std::string line(10001, 'x');
    // Adds up in 32 bits the 16-bit truncation of each term: the byte ('x' is 120) times its
    // position plus 3, times 7.
    std::int32_t expected = 0;
    for (std::uint32_t k = 0; k < line.size(); ++k) {
        expected += static_cast<std::int16_t>(static_cast<std::uint16_t>(120u * (k + 3) * 7));
    }
    EXPECT_EQ(LineKey(line, Options(false, false)), expected);
    // Ignoring case puts a line of 'x' on the key of a line of 'X', and ignoring spaces changes
    // nothing for a line with no blanks.
    EXPECT_EQ(LineKey(line, Options(true, true)),
              LineKey(std::string(10001, 'X'), Options(true, false)));
}

// Pieces of a multiple of KeyPieceBytes give the whole line's key under every option, also
// when spaces make the bytes that take part fall out of step with the pieces.
TEST(LineKey, PiecewiseKeyAgreesWithTheWholeLine) {
    std::string line;
    // Every eleventh byte is a blank and the others run through 1 to 251, so no byte is zero and
    // the blanks keep shifting against the piece edges.
    for (std::size_t i = 0; i < 3 * KeyPieceBytes + 777; ++i) {
        line += i % 11 == 0 ? ' ' : static_cast<char>(i * 31 % 251 + 1);
    }
    for (const Settings& settings :
         {Options(false, false), Options(true, false), Options(false, true), Options(true, true)}) {
        for (const std::size_t piece : {KeyPieceBytes, 2 * KeyPieceBytes}) {
            PiecewiseLineKey key(settings);
            // The last piece is shorter than the others, because the length is not a multiple of
            // the piece.
            for (std::size_t at = 0; at < line.size(); at += piece) key.Add(line.substr(at, piece));
            EXPECT_EQ(key.Key(), LineKey(line, settings))
                << int{settings.IgnoreCase} << int{settings.IgnoreWSpace} << " " << piece;
        }
    }
}

TEST(LineKey, PaddedKeyAgreesForEveryLength) {
    const Settings plain = Options(false, false);
    std::string bytes;
    for (int i = 0; i < 80; ++i) bytes += static_cast<char>(i * 37 + 200);
    // Each prefix from 0 to 80 bytes is keyed once with LinePadding fill bytes after it and once
    // on its own. The fill must never change the key.
    const std::string padded = bytes + std::string(LinePadding, '\xAA');
    for (std::size_t length = 0; length <= bytes.size(); ++length) {
        EXPECT_EQ(PaddedLineKey(std::string_view(padded).substr(0, length), plain),
                  LineKey(std::string_view(bytes).substr(0, length), plain))
            << length;
    }
}

// One row of the table: two lines, the two options, and the expected results of the key check and
// of CompareLines, which are set independently.
struct LinePair {
    const char* name;
    std::string a;
    std::string b;
    bool ignoreCase;
    bool ignoreSpace;
    bool sameKey;
    bool equal;
};

class LinePairs : public testing::TestWithParam<LinePair> {};

TEST_P(LinePairs, KeyAndComparison) {
    const LinePair& c = GetParam();
    const Settings settings = Options(c.ignoreCase, c.ignoreSpace);
    EXPECT_EQ(LineKey(c.a, settings) == LineKey(c.b, settings), c.sameKey);
    // CompareLines counts as equal only when it returns 0.
    EXPECT_EQ(CompareLines(c.a, c.b, settings) == 0, c.equal);
}

// Each case's name becomes the test's suffix through the lambda. NulIsAByte shows that ignoring
// spaces does not drop a NUL.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinePairs,
    testing::Values(
        LinePair{"CaseDiffers", "ABC\n", "abc\n", false, false, false, false},
        LinePair{"CaseIgnored", "ABC\n", "abc\n", true, false, true, true},
        LinePair{"OnlyLettersFold", "[\n", "{\n", true, false, false, false},
        LinePair{"SpaceDiffers", "a b\n", "ab\n", false, false, false, false},
        LinePair{"SpaceIgnored", "a b\n", "ab\n", false, true, true, true},
        LinePair{"TabIgnored", "\ta\tb\n", "ab\n", false, true, true, true},
        LinePair{"FormFeedKeyedButComparedAsSpace", "a\fb\n", "ab\n", false, true, false, true},
        LinePair{"CrLfAgainstLf", "abc\r\n", "abc\n", true, true, false, true},
        LinePair{"CollidingKeys", "ae\n", "eb\n", false, false, true, false},
        LinePair{"NulIsAByte", std::string("a\0b\n", 4), "a\n", false, true, false, false},
        LinePair{"NulAgainstNul", std::string("a\0\n", 3), std::string("a\0\n", 3), false, false,
                 true, true},
        LinePair{"BothOptions", "If  X\n", "if x\n", true, true, true, true}),
    [](const testing::TestParamInfo<LinePair>& info) { return info.param.name; });

}  // namespace
}  // namespace zw
