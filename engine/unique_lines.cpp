#include "engine/unique_lines.h"

#include <algorithm>
#include <bit>

#include "engine/two_halves.h"

namespace zw {
namespace {

// About sixteen lines a bucket: the bucket table stays small beside the lines, and a bucket
// is still sorted and searched in a few steps.
int BucketBitsFor(std::size_t lines) {
    return std::max(4, static_cast<int>(std::bit_width(lines)) - 4);
}

}  // namespace

KeyBuckets::KeyBuckets(std::span<const std::int32_t> keys, int sliceBits)
    : keys_(keys),
      bits_(std::max(BucketBitsFor(keys.size()), sliceBits + 1)),
      counts_(std::size_t{1} << bits_, 0),
      firstHalfCounts_(counts_.size(), 0) {
    const int shift = 64 - bits_;
    InTwoHalves(keys.size(), [&](std::size_t from, std::size_t to) {
        std::vector<std::uint32_t>& counts = from == 0 ? firstHalfCounts_ : counts_;
        for (std::size_t line = from; line < to; ++line) ++counts[KeyHash(keys[line]) >> shift];
    });
    for (std::size_t b = 0; b < counts_.size(); ++b) counts_[b] += firstHalfCounts_[b];
}

UniqueLines::UniqueLines(const KeyBuckets& buckets, KeySlice slice) {
    const int bits = buckets.Bits();
    buckets_ = {.Shift = 64 - bits,
                .First = slice.Index << (bits - slice.Bits),
                .Count = std::uint32_t{1} << (bits - slice.Bits)};
    const std::span<const std::uint32_t> counts = buckets.Counts(buckets_.First, buckets_.Count);
    starts_.assign(std::size_t{buckets_.Count} + 1, 0);
    for (std::size_t b = 0; b < counts.size(); ++b) starts_[b + 1] = starts_[b] + counts[b];
    GroupByBucket(buckets);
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

// The second half of a counting sort of the slice's lines by bucket, one half of the file on
// each of two threads: the lines of the second half go after those of the first in each
// bucket, and each half has a spare slot of its own past the end.
void UniqueLines::GroupByBucket(const KeyBuckets& buckets) {
    const std::uint32_t total = starts_.back();
    lines_.resize(std::size_t{total} + 2);
    std::vector<std::uint32_t> firstNext(starts_);
    firstNext.back() = total;
    std::vector<std::uint32_t> secondNext(firstNext);
    const std::span<const std::uint32_t> firstHalf =
        buckets.FirstHalfCounts(buckets_.First, buckets_.Count);
    for (std::size_t b = 0; b < firstHalf.size(); ++b) secondNext[b] += firstHalf[b];
    secondNext.back() = total + 1;
    InTwoHalves(buckets.Keys().size(), [&](std::size_t from, std::size_t to) {
        Place(buckets.Keys(), from, to, from == 0 ? firstNext : secondNext);
    });
    lines_.resize(total);
}

// Places the lines from `from` to `to` at next[their bucket]. It runs over every line of the
// file for each slice, so it places without a branch on whether a line is in the slice:
// lines of other slices go to the spare slot next[Count].
void UniqueLines::Place(std::span<const std::int32_t> keys, std::size_t from, std::size_t to,
                        std::vector<std::uint32_t>& next) {
    const SliceBuckets buckets = buckets_;
    KeyedLine* const entries = lines_.data();
    for (std::size_t line = from; line < to; ++line) {
        const std::uint32_t bucket = buckets.Of(keys[line]);
        const std::uint32_t slot = std::min(bucket, buckets.Count);
        entries[next[slot]] = {keys[line], static_cast<std::int32_t>(line)};
        next[slot] += bucket < buckets.Count;
    }
}

// Orders each bucket by key and drops the lines of keys that repeat, moving the buckets
// together; lookups of repeated keys (blank lines, braces) then stay short. Each half of the
// buckets is done on a thread of its own and the second then moved down behind the first.
void UniqueLines::KeepUniqueKeys() {
    const std::size_t half = buckets_.Count / 2;
    const std::uint32_t secondBegin = starts_[half];
    std::uint32_t ends[2] = {};
    InTwoHalves(buckets_.Count, [&](std::size_t from, std::size_t to) {
        ends[from == 0 ? 0 : 1] = KeepUniqueKeys(from, to, from == 0 ? secondBegin : starts_[to]);
    });
    std::copy(lines_.begin() + secondBegin, lines_.begin() + ends[1], lines_.begin() + ends[0]);
    for (std::size_t b = half; b < buckets_.Count; ++b) starts_[b] -= secondBegin - ends[0];
    starts_.back() = ends[0] + (ends[1] - secondBegin);
    lines_.resize(starts_.back());
}

// Sorts and thins the buckets from `from` to `to`, the last of which ends at bucketsEnd, moving
// them to the start of the first; starts_[b] becomes where bucket b now begins. Returns where
// the last now ends. starts_[to] is neither read nor written: the other half owns it.
std::uint32_t UniqueLines::KeepUniqueKeys(std::size_t from, std::size_t to,
                                          std::uint32_t bucketsEnd) {
    const auto keyLess = [](const KeyedLine& a, const KeyedLine& b) { return a.Key < b.Key; };
    std::uint32_t kept = starts_[from];
    for (std::size_t b = from; b < to; ++b) {
        const auto begin = lines_.begin() + starts_[b];
        const auto end = lines_.begin() + (b + 1 == to ? bucketsEnd : starts_[b + 1]);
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
        starts_[b] = kept;
        for (auto p = begin; p != end; ++p) {
            const bool repeated =
                (p != begin && p[-1].Key == p->Key) || (p + 1 != end && p[1].Key == p->Key);
            if (!repeated) lines_[kept++] = *p;
        }
    }
    return kept;
}

}  // namespace zw
