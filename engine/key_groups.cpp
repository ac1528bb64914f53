#include "engine/key_groups.h"

#include <algorithm>
#include <bit>

namespace zw {

KeyGroups::KeyGroups(std::span<const std::int32_t> keys, int bucketBits)
    : keys_(keys),
      bucketBits_(bucketBits),
      starts_((std::size_t{1} << bucketBits) + 1, 0),
      lines_(keys.size()) {
    // A counting sort by bucket leaves the lines of a bucket in increasing order; each
    // bucket is then ordered by key, keeping that order among equal keys.
    for (const std::int32_t key : keys) ++starts_[BucketOf(key) + 1];
    for (std::size_t b = 1; b < starts_.size(); ++b) starts_[b] += starts_[b - 1];
    std::vector<std::uint32_t> next(starts_.begin(), starts_.end() - 1);
    for (std::size_t line = 0; line < keys.size(); ++line) {
        lines_[next[BucketOf(keys[line])]++] = static_cast<std::int32_t>(line);
    }
    for (std::size_t b = 0; b + 1 < starts_.size(); ++b) SortBucket(starts_[b], starts_[b + 1]);
}

// Orders lines_[begin..end) by key, keeping the order of lines with equal keys. Buckets
// hold a few lines, so an insertion sort does unless many lines share a key.
void KeyGroups::SortBucket(std::size_t begin, std::size_t end) {
    const auto keyOf = [this](std::int32_t line) { return keys_[static_cast<std::size_t>(line)]; };
    if (end - begin > 32) {
        std::stable_sort(lines_.begin() + static_cast<std::ptrdiff_t>(begin),
                         lines_.begin() + static_cast<std::ptrdiff_t>(end),
                         [&](std::int32_t a, std::int32_t b) { return keyOf(a) < keyOf(b); });
        return;
    }
    for (std::size_t i = begin + 1; i < end; ++i) {
        const std::int32_t line = lines_[i];
        std::size_t j = i;
        for (; j > begin && keyOf(lines_[j - 1]) > keyOf(line); --j) lines_[j] = lines_[j - 1];
        lines_[j] = line;
    }
}

// About sixteen lines a bucket: the bucket table stays small beside the lines, and a bucket
// is still sorted and searched in a few steps.
int KeyGroups::BucketBitsFor(std::int64_t lines) {
    return std::max(4, static_cast<int>(std::bit_width(static_cast<std::uint64_t>(lines))) - 4);
}

std::int32_t KeyGroups::UniqueLine(std::int32_t key) const {
    const std::uint32_t bucket = BucketOf(key);
    const auto begin = lines_.begin() + starts_[bucket];
    const auto end = lines_.begin() + starts_[bucket + 1];
    const auto first = std::lower_bound(begin, end, key, [this](std::int32_t line, std::int32_t k) {
        return keys_[static_cast<std::size_t>(line)] < k;
    });
    if (first == end || keys_[static_cast<std::size_t>(*first)] != key) return -1;
    if (first + 1 != end && keys_[static_cast<std::size_t>(first[1])] == key) return -1;
    return *first;
}

void KeyGroups::MarkUnique(std::vector<bool>& unique) const {
    const auto keyAt = [this](std::size_t p) { return keys_[static_cast<std::size_t>(lines_[p])]; };
    for (std::size_t p = 0; p < lines_.size(); ++p) {
        const bool samePrevious = p > 0 && keyAt(p - 1) == keyAt(p);
        const bool sameNext = p + 1 < lines_.size() && keyAt(p + 1) == keyAt(p);
        if (!samePrevious && !sameNext) unique[static_cast<std::size_t>(lines_[p])] = true;
    }
}

std::uint32_t KeyGroups::BucketOf(std::int32_t key) const {
    const std::uint64_t mixed = (static_cast<std::uint32_t>(key) + 1ull) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::uint32_t>(mixed >> (64 - bucketBits_));
}

}  // namespace zw
