#include "engine/line_key.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zw {
namespace {

unsigned char UpperCase(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; }

bool IsKeySpace(unsigned char c) { return c == ' ' || c == '\t'; }

bool IsCompareSpace(unsigned char c) {
    return c == ' ' || c == '\f' || c == '\n' || c == '\r' || c == '\t' || c == '\v';
}

// One term of the key: c * (k + 3) * 7 wrapped to 16 bits and taken as signed.
std::int32_t KeyTerm(unsigned char byte, std::uint32_t k) {
    const auto c = static_cast<std::uint16_t>(static_cast<std::int8_t>(byte));
    const auto term = static_cast<std::uint16_t>(c * (k + 3u) * 7u);
    return static_cast<std::int16_t>(term);
}

#if defined(__SSE2__)
// Sixteen terms at a time: the bytes sign-extended to 16-bit lanes, multiplied by their
// weights (k + 3) * 7 modulo 2^16, and the 16-bit products summed pairwise into 32 bits.
// With `padded`, the last piece is read whole (the caller guarantees the bytes exist)
// and the bytes beyond the line are masked to zero, which adds nothing.
std::uint32_t SixteenAtATime(const unsigned char* bytes, std::size_t length, bool padded) {
    const __m128i weightStep = _mm_set1_epi16(16 * 7);
    const __m128i ones = _mm_set1_epi16(1);
    __m128i lowWeights = _mm_setr_epi16(21, 28, 35, 42, 49, 56, 63, 70);
    __m128i highWeights = _mm_setr_epi16(77, 84, 91, 98, 105, 112, 119, 126);
    __m128i sums = _mm_setzero_si128();
    const std::size_t blocks = padded ? (length + 15) / 16 : length / 16;
    for (std::size_t b = 0; b < blocks; ++b) {
        __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16 * b));
        if (16 * (b + 1) > length) {
            const __m128i lanes =
                _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
            const __m128i kept = _mm_set1_epi8(static_cast<char>(length - 16 * b));
            chunk = _mm_and_si128(chunk, _mm_cmplt_epi8(lanes, kept));
        }
        const __m128i low = _mm_srai_epi16(_mm_unpacklo_epi8(chunk, chunk), 8);
        const __m128i high = _mm_srai_epi16(_mm_unpackhi_epi8(chunk, chunk), 8);
        sums = _mm_add_epi32(sums, _mm_madd_epi16(_mm_mullo_epi16(low, lowWeights), ones));
        sums = _mm_add_epi32(sums, _mm_madd_epi16(_mm_mullo_epi16(high, highWeights), ones));
        lowWeights = _mm_add_epi16(lowWeights, weightStep);
        highWeights = _mm_add_epi16(highWeights, weightStep);
    }
    sums = _mm_add_epi32(sums, _mm_shuffle_epi32(sums, 0x4E));
    sums = _mm_add_epi32(sums, _mm_shuffle_epi32(sums, 0xB1));
    return static_cast<std::uint32_t>(_mm_cvtsi128_si32(sums));
}
#endif

// The common case, without options.
std::int32_t PlainKey(std::string_view line, bool padded) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
    std::uint32_t sum = 0;
    std::size_t k = 0;
#if defined(__SSE2__)
    sum = SixteenAtATime(bytes, line.size(), padded);
    k = padded ? line.size() : line.size() / 16 * 16;
#endif
    for (; k < line.size(); ++k) {
        sum += static_cast<std::uint32_t>(KeyTerm(bytes[k], static_cast<std::uint32_t>(k)));
    }
    return static_cast<std::int32_t>(sum);
}

// The terms of the bytes of line that take part, the first counted as the k-th; k ends
// past the last.
std::uint32_t OptionSum(std::string_view line, const Settings& settings, std::uint32_t& k) {
    std::uint32_t sum = 0;
    for (unsigned char c : line) {
        if (settings.IgnoreWSpace && IsKeySpace(c)) continue;
        if (settings.IgnoreCase) c = UpperCase(c);
        sum += static_cast<std::uint32_t>(KeyTerm(c, k));
        ++k;
    }
    return sum;
}

std::int32_t OptionKey(std::string_view line, const Settings& settings) {
    std::uint32_t k = 0;
    return static_cast<std::int32_t>(OptionSum(line, settings, k));
}

bool EqualFolded(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (UpperCase(a[i]) != UpperCase(b[i])) return false;
    }
    return true;
}

// Compares the two lines with whitespace removed; a NUL byte is an ordinary character.
int CompareWithoutSpace(std::string_view a, std::string_view b, bool ignoreCase) {
    std::size_t i = 0;
    std::size_t j = 0;
    for (;;) {
        while (i < a.size() && IsCompareSpace(a[i])) ++i;
        while (j < b.size() && IsCompareSpace(b[j])) ++j;
        if (i == a.size() || j == b.size()) return (i == a.size() && j == b.size()) ? 0 : 1;
        unsigned char ca = a[i];
        unsigned char cb = b[j];
        if (ignoreCase) {
            ca = UpperCase(ca);
            cb = UpperCase(cb);
        }
        if (ca != cb) return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
}

}  // namespace

std::int32_t LineKey(std::string_view line, const Settings& settings) {
    if (!settings.IgnoreCase && !settings.IgnoreWSpace) return PlainKey(line, false);
    return OptionKey(line, settings);
}

std::int32_t PaddedLineKey(std::string_view line, const Settings& settings) {
    if (!settings.IgnoreCase && !settings.IgnoreWSpace) return PlainKey(line, true);
    return OptionKey(line, settings);
}

void PiecewiseLineKey::Add(std::string_view piece) {
    if (settings_.IgnoreWSpace) {
        sum_ += OptionSum(piece, settings_, counted_);
    } else {
        sum_ += static_cast<std::uint32_t>(LineKey(piece, settings_));
    }
}

int CompareLines(std::string_view oldLine, std::string_view newLine, const Settings& settings) {
    const bool equal = settings.IgnoreCase ? EqualFolded(oldLine, newLine) : oldLine == newLine;
    if (equal) return 0;
    if (!settings.IgnoreWSpace) return 1;
    return CompareWithoutSpace(oldLine, newLine, settings.IgnoreCase != 0);
}

}  // namespace zw
