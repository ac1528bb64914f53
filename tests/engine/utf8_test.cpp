/*
 * Checks DecodeUtf8 and Utf8SequenceLength on one sequence at a given position. Each case gives
 * bytes, a start and the expected length and code point. Length 0 and code 0 stand for any input
 * that is not one well-formed sequence there: overlong forms, surrogates, values above 0x10FFFF,
 * stray continuation bytes, truncation or a start past the end. A second test encodes every scalar
 * value and decodes it back.
 */
#include "engine/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace zw {
namespace {

struct Utf8Case {
    const char* name;
    std::string bytes;
    std::size_t at;
    std::size_t length;  // 0: no well-formed sequence starts at `at`
    char32_t code;
};

class Utf8Sequences : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Sequences, LengthAndCodePoint) {
    const Utf8Case& c = GetParam();
    const Utf8Character decoded = DecodeUtf8(c.bytes, c.at);
    EXPECT_EQ(decoded.Length, c.length);
    EXPECT_EQ(decoded.Code, c.code);
    // Utf8SequenceLength must agree with DecodeUtf8's length for valid and invalid input alike.
    EXPECT_EQ(Utf8SequenceLength(c.bytes, c.at), c.length);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Sequences,
    testing::Values(
        Utf8Case{"Ascii", "A", 0, 1, U'A'}, Utf8Case{"Nul", std::string(1, '\0'), 0, 1, 0},
        Utf8Case{"Delete", "\x7F", 0, 1, 0x7F}, Utf8Case{"TwoByteLowest", "\xC2\x80", 0, 2, 0x80},
        Utf8Case{"TwoByteHighest", "\xDF\xBF", 0, 2, 0x7FF},
        Utf8Case{"ThreeByteLowest", "\xE0\xA0\x80", 0, 3, 0x800},
        Utf8Case{"ThreeByteEuroSign", "\xE2\x82\xAC", 0, 3, 0x20AC},
        Utf8Case{"LastBeforeSurrogates", "\xED\x9F\xBF", 0, 3, 0xD7FF},
        Utf8Case{"FirstAfterSurrogates", "\xEE\x80\x80", 0, 3, 0xE000},
        Utf8Case{"ThreeByteHighest", "\xEF\xBF\xBF", 0, 3, 0xFFFF},
        Utf8Case{"FourByteLowest", "\xF0\x90\x80\x80", 0, 4, 0x10000},
        Utf8Case{"FourByteFromF1", "\xF1\x80\x80\x80", 0, 4, 0x40000},
        Utf8Case{"FourByteHighest", "\xF4\x8F\xBF\xBF", 0, 4, 0x10FFFF},
        Utf8Case{"OnlyTheSequenceAtThePosition", "\xC3\xA9\xC3\xA9", 0, 2, 0xE9},
        Utf8Case{"SequenceInsideText", "x\xE2\x82\xAC", 1, 3, 0x20AC},
        Utf8Case{"OverlongTwoByteC0", "\xC0\x80", 0, 0, 0},
        Utf8Case{"OverlongTwoByteC1", "\xC1\xBF", 0, 0, 0},
        Utf8Case{"OverlongThreeByte", "\xE0\x9F\xBF", 0, 0, 0},
        Utf8Case{"OverlongFourByte", "\xF0\x8F\xBF\xBF", 0, 0, 0},
        Utf8Case{"FirstSurrogate", "\xED\xA0\x80", 0, 0, 0},
        Utf8Case{"LastSurrogate", "\xED\xBF\xBF", 0, 0, 0},
        Utf8Case{"AboveMaximum", "\xF4\x90\x80\x80", 0, 0, 0},
        Utf8Case{"LeadF5", "\xF5\x80\x80\x80", 0, 0, 0}, Utf8Case{"LeadFF", "\xFF", 0, 0, 0},
        Utf8Case{"LoneContinuation", "\x80", 0, 0, 0},
        Utf8Case{"ContinuationAfterSequence", "\xC3\xA9\xA9", 2, 0, 0},
        Utf8Case{"TruncatedTwoByte", "\xC3", 0, 0, 0},
        Utf8Case{"TruncatedThreeByte", "\xE2\x82", 0, 0, 0},
        Utf8Case{"TruncatedFourByte", "\xF0\x9F\x98", 0, 0, 0},
        Utf8Case{"SecondByteNotContinuation", "\xE2\x41\xAC", 0, 0, 0},
        Utf8Case{"LastByteNotContinuation", "\xF0\x9F\x98\xC0", 0, 0, 0},
        Utf8Case{"NewLeadInsideSequence", "\xE2\xC3\xA9", 0, 0, 0},
        Utf8Case{"PastTheEnd", "A", 1, 0, 0}),
    [](const testing::TestParamInfo<Utf8Case>& info) { return info.param.name; });

// Encodes without any checks: below 0x80 one byte, otherwise a lead with 110, 1110 or 11110 bits,
// then six payload bits per continuation. For 0x20AC, 0x20AC >> 12 = 2 gives lead 0xE2, followed
// by 0x82 and 0xAC.
std::string Encode(char32_t code) {
    const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
    const auto tail = [&](int shift) { return byte(0x80 | ((code >> shift) & 0x3F)); };
    if (code < 0x80) return {byte(code)};
    if (code < 0x800) return {byte(0xC0 | (code >> 6)), tail(0)};
    if (code < 0x10000) return {byte(0xE0 | (code >> 12)), tail(6), tail(0)};
    return {byte(0xF0 | (code >> 18)), tail(12), tail(6), tail(0)};
}

TEST(Utf8Decoding, EveryScalarValueRoundTrips) {
    for (char32_t code = 0; code <= 0x10FFFF; ++code) {
        // Surrogates are skipped because Encode would write them as three bytes the decoder must
        // reject.
        if (code >= 0xD800 && code <= 0xDFFF) continue;
        const std::string bytes = Encode(code);
        const Utf8Character decoded = DecodeUtf8(bytes, 0);
        // ASSERT stops at the first failing value instead of reporting up to a million; the value
        // is printed in hex.
        ASSERT_EQ(decoded.Length, bytes.size()) << std::hex << static_cast<std::uint32_t>(code);
        ASSERT_EQ(decoded.Code, code) << std::hex << static_cast<std::uint32_t>(code);
    }
}

}  // namespace
}  // namespace zw
