#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zw {

// Bit i is set when bytes[i] is a line feed, for the 64 bytes from bytes on (all readable).
// Looking at 64 bytes at a time leaves the loop over the line feeds found rarely: a search
// per line costs more than the line's other work when lines are short.
inline std::uint64_t LineFeedMask(const char* bytes) {
#if defined(__SSE2__)
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const auto feedsIn = [&](int at) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
        return static_cast<std::uint64_t>(
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, lineFeed))));
    };
    return feedsIn(0) | feedsIn(16) << 16 | feedsIn(32) << 32 | feedsIn(48) << 48;
#else
    std::uint64_t mask = 0;
    for (int i = 0; i < 64; ++i) mask |= static_cast<std::uint64_t>(bytes[i] == '\n') << i;
    return mask;
#endif
}

// Calls found(i) for each line feed bytes[i] of the first `size` bytes, in ascending order.
template <typename Found>
void ForEachLineFeed(const char* bytes, std::size_t size, Found&& found) {
    std::size_t i = 0;
    for (; i + 64 <= size; i += 64) {
        for (std::uint64_t mask = LineFeedMask(bytes + i); mask != 0; mask &= mask - 1) {
            found(i + static_cast<std::size_t>(std::countr_zero(mask)));
        }
    }
    for (; i < size; ++i) {
        if (bytes[i] == '\n') found(i);
    }
}

}  // namespace zw
