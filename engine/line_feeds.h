#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zw {

// Calls found(i) for each line feed bytes[i] of the first `size` bytes, in ascending order.
// The bytes are looked at 64 at a time, so that the loop over the line feeds found is left
// rarely: a search per line costs more than the line's other work when lines are short.
template <typename Found>
void ForEachLineFeed(const char* bytes, std::size_t size, Found&& found) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i lineFeed = _mm_set1_epi8('\n');
    const auto feedsIn = [&](std::size_t at) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at));
        return static_cast<std::uint64_t>(
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, lineFeed))));
    };
    for (; i + 64 <= size; i += 64) {
        std::uint64_t mask =
            feedsIn(i) | feedsIn(i + 16) << 16 | feedsIn(i + 32) << 32 | feedsIn(i + 48) << 48;
        while (mask != 0) {
            found(i + static_cast<std::size_t>(std::countr_zero(mask)));
            mask &= mask - 1;
        }
    }
#endif
    for (; i < size; ++i) {
        if (bytes[i] == '\n') found(i);
    }
}

}  // namespace zw
