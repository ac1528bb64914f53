#pragma once

#include <cstddef>
#include <cstdint>

namespace zw {

// A polynomial hash of a run of consecutive keys, which can be rolled along a file one
// line at a time. Equal runs hash alike; different runs rarely do, so whoever looks runs
// up by hash compares the keys before trusting a match.
namespace run_hash {

inline constexpr std::uint64_t Base = 0x9E3779B97F4A7C15ull;

inline std::uint64_t KeyValue(std::int32_t key) { return static_cast<std::uint32_t>(key) + 1; }

// Spreads the polynomial's bits, so that its top bits can choose a bucket.
inline std::uint64_t Mix(std::uint64_t h) {
    h ^= h >> 31;
    h *= 0xD6E8FEB86659FD93ull;
    h ^= h >> 32;
    return h;
}

// Base^length: the weight of the key that leaves a run of `length` keys when it rolls on.
inline std::uint64_t DropFactor(std::size_t length) {
    std::uint64_t factor = 1;
    for (std::uint64_t base = Base, e = length; e != 0; e >>= 1, base *= base) {
        if (e & 1) factor *= base;
    }
    return factor;
}

// The polynomial, before Mix, of the run of `length` keys that ends at keys[position].
inline std::uint64_t Polynomial(const std::int32_t* keys, std::size_t position,
                                std::size_t length) {
    std::uint64_t hash = 0;
    for (std::size_t p = position + 1 - length; p <= position; ++p) {
        hash = hash * Base + KeyValue(keys[p]);
    }
    return hash;
}

}  // namespace run_hash
}  // namespace zw
