#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace zw {

// A share of the keys: those whose hash bucket's top `Bits` bits are `Index`. The default
// share holds every key.
struct KeySlice {
    int Bits = 0;
    std::uint32_t Index = 0;
};

// The lines of one file whose key no other line of the file has, for the keys of one slice,
// found by key: ordered by a hash bucket of the key, then by key, so that a key is found by
// a short search in its bucket.
class UniqueLines {
public:
    UniqueLines(std::span<const std::int32_t> keys, KeySlice slice = {});

    // For each key of the slice that one line has, sets lines[i] to that line; keys[i] is
    // the key looked for. Other entries are left as they are.
    void FindLines(std::span<const std::int32_t> keys, std::span<std::int32_t> lines) const;

private:
    // A line with its key, so that sorting and searching a bucket read no other memory.
    struct KeyedLine {
        std::int32_t Key = 0;
        std::int32_t Line = 0;
    };
    // The slice's buckets: a key's bucket is the top bits of a multiplicative hash, counted
    // from the slice's first bucket; keys of other slices fall at Count or beyond.
    struct SliceBuckets {
        int Shift = 63;
        std::uint32_t First = 0;
        std::uint32_t Count = 1;
        std::uint32_t Of(std::int32_t key) const {
            const std::uint64_t mixed =
                (static_cast<std::uint32_t>(key) + 1ull) * 0x9E3779B97F4A7C15ull;
            return static_cast<std::uint32_t>(mixed >> Shift) - First;
        }
    };

    void GroupByBucket();
    void KeepUniqueKeys();

    std::span<const std::int32_t> keys_;
    SliceBuckets buckets_;
    // Bucket b of the slice holds lines_[starts_[b]..starts_[b + 1]).
    std::vector<std::uint32_t> starts_;
    std::vector<KeyedLine> lines_;
};

}  // namespace zw
