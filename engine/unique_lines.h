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

// A multiplicative hash of a key; a bucket is its top bits.
inline std::uint64_t KeyHash(std::int32_t key) {
    return (static_cast<std::uint32_t>(key) + 1ull) * 0x9E3779B97F4A7C15ull;
}

// The hash buckets of one file's keys with how many lines fall in each, counted once for all
// the slices that are then grouped one after the other; the lines of the first half of the
// file are also counted apart, so that each half can be placed by a thread of its own.
class KeyBuckets {
public:
    // About sixteen lines a bucket, and at least two buckets a slice of sliceBits bits.
    KeyBuckets(std::span<const std::int32_t> keys, int sliceBits);

    std::span<const std::int32_t> Keys() const { return keys_; }
    int Bits() const { return bits_; }
    // How many lines, of the file or of its first half, fall in each of the buckets from
    // `first` on.
    std::span<const std::uint32_t> Counts(std::uint32_t first, std::uint32_t count) const {
        return std::span(counts_).subspan(first, count);
    }
    std::span<const std::uint32_t> FirstHalfCounts(std::uint32_t first, std::uint32_t count) const {
        return std::span(firstHalfCounts_).subspan(first, count);
    }

private:
    std::span<const std::int32_t> keys_;
    int bits_;
    std::vector<std::uint32_t> counts_;
    std::vector<std::uint32_t> firstHalfCounts_;
};

// The lines of one file whose key no other line of the file has, for the keys of one slice,
// found by key: ordered by a hash bucket of the key, then by key, so that a key is found by
// a short search in its bucket.
class UniqueLines {
public:
    UniqueLines(const KeyBuckets& buckets, KeySlice slice);

    // For each key of the slice that one line has, sets lines[i] to that line; keys[i] is
    // the key looked for. Other entries are left as they are.
    void FindLines(std::span<const std::int32_t> keys, std::span<std::int32_t> lines) const;

private:
    // A line with its key, so that sorting and searching a bucket read no other memory.
    struct KeyedLine {
        std::int32_t Key = 0;
        std::int32_t Line = 0;
    };
    // The slice's buckets, counted from its first; keys of other slices fall at Count or
    // beyond.
    struct SliceBuckets {
        int Shift = 63;
        std::uint32_t First = 0;
        std::uint32_t Count = 1;
        std::uint32_t Of(std::int32_t key) const {
            return static_cast<std::uint32_t>(KeyHash(key) >> Shift) - First;
        }
    };

    void GroupByBucket(const KeyBuckets& buckets);
    void Place(std::span<const std::int32_t> keys, std::size_t from, std::size_t to,
               std::vector<std::uint32_t>& next);
    void KeepUniqueKeys();
    std::uint32_t KeepUniqueKeys(std::size_t from, std::size_t to, std::uint32_t bucketsEnd);

    SliceBuckets buckets_;
    // Bucket b of the slice holds lines_[starts_[b]..starts_[b + 1]).
    std::vector<std::uint32_t> starts_;
    std::vector<KeyedLine> lines_;
};

}  // namespace zw
