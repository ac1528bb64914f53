#include "engine/unique_lines.h"

#include <algorithm>
#include <bit>

namespace zw {
namespace {

// About sixteen lines a bucket: the bucket table stays small beside the lines, and a bucket
// is still sorted and searched in a few steps.
int BucketBitsFor(std::size_t lines) {
    return std::max(4, static_cast<int>(std::bit_width(lines)) - 4);
}

}  // namespace

UniqueLines::UniqueLines(std::span<const std::int32_t> keys, KeySlice slice) : keys_(keys) {
    const int bucketBits = std::max(BucketBitsFor(keys.size()), slice.Bits + 1);
    buckets_ = {.Shift = 64 - bucketBits,
                .First = slice.Index << (bucketBits - slice.Bits),
                .Count = std::uint32_t{1} << (bucketBits - slice.Bits)};
    starts_.assign(std::size_t{buckets_.Count} + 1, 0);
    GroupByBucket();
    KeepUniqueKeys();
}

void UniqueLines::FindLines(std::span<const std::int32_t> keys,
                            std::span<std::int32_t> lines) const {
    // Copies that stay in registers: the compiler cannot tell they are not written below.
    const SliceBuckets buckets = buckets_;
    const std::uint32_t* const starts = starts_.data();
    const KeyedLine* const entries = lines_.data();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::uint32_t bucket = buckets.Of(keys[i]);
        if (bucket >= buckets.Count) continue;
        for (auto p = starts[bucket]; p < starts[bucket + 1]; ++p) {
            if (entries[p].Key == keys[i]) lines[i] = entries[p].Line;
        }
    }
}

// A counting sort of the slice's lines by bucket. It runs over every line of the file for
// each slice, so it counts and places without a branch on whether a line is in the slice:
// lines of other slices count as nothing and are placed in a spare slot past the end.
void UniqueLines::GroupByBucket() {
    const SliceBuckets buckets = buckets_;
    const std::span<const std::int32_t> keys = keys_;
    std::uint32_t* const counts = starts_.data() + 1;
    for (const std::int32_t key : keys) {
        const std::uint32_t bucket = buckets.Of(key);
        counts[bucket & (buckets.Count - 1)] += bucket < buckets.Count;
    }
    for (std::size_t b = 1; b < starts_.size(); ++b) starts_[b] += starts_[b - 1];
    lines_.resize(std::size_t{starts_.back()} + 1);
    std::vector<std::uint32_t> next(starts_.begin(), starts_.end());
    KeyedLine* const entries = lines_.data();
    for (std::size_t line = 0; line < keys.size(); ++line) {
        const std::uint32_t bucket = buckets.Of(keys[line]);
        const std::uint32_t slot = std::min(bucket, buckets.Count);
        entries[next[slot]] = {keys[line], static_cast<std::int32_t>(line)};
        next[slot] += bucket < buckets.Count;
    }
    lines_.pop_back();
}

// Orders each bucket by key and drops the lines of keys that repeat, moving the buckets
// together; lookups of repeated keys (blank lines, braces) then stay short.
void UniqueLines::KeepUniqueKeys() {
    const auto keyLess = [](const KeyedLine& a, const KeyedLine& b) { return a.Key < b.Key; };
    std::size_t kept = 0;
    for (std::size_t b = 0; b < buckets_.Count; ++b) {
        const auto begin = lines_.begin() + starts_[b];
        const auto end = lines_.begin() + starts_[b + 1];
        // Buckets hold a few lines, so an insertion sort does unless many lines share a key.
        if (end - begin > 32) {
            std::sort(begin, end, keyLess);
        } else {
            for (auto i = begin; i != end; ++i) {
                const KeyedLine entry = *i;
                auto j = i;
                for (; j != begin && j[-1].Key > entry.Key; --j) *j = j[-1];
                *j = entry;
            }
        }
        starts_[b] = static_cast<std::uint32_t>(kept);
        for (auto p = begin; p != end; ++p) {
            const bool repeated =
                (p != begin && p[-1].Key == p->Key) || (p + 1 != end && p[1].Key == p->Key);
            if (!repeated) lines_[kept++] = *p;
        }
    }
    starts_.back() = static_cast<std::uint32_t>(kept);
    lines_.resize(kept);
}

}  // namespace zw
