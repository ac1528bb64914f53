#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace zw {

// The lines of one file grouped by key: ordered by a hash bucket of the key, then by key,
// then by line, so that the lines of one key are next to each other and found by a short
// search in their bucket. Two KeyGroups made with the same bucketBits order keys alike.
class KeyGroups {
public:
    KeyGroups(std::span<const std::int32_t> keys, int bucketBits);

    // Bucket bits that give a few lines per bucket for files of up to `lines` lines.
    static int BucketBitsFor(std::int64_t lines);

    // The only line whose key is `key`, or -1 when there is none or more than one.
    std::int32_t UniqueLine(std::int32_t key) const;
    // Sets unique[line] for every line whose key no other line has; unique has a slot
    // for every line.
    void MarkUnique(std::vector<bool>& unique) const;

private:
    std::uint32_t BucketOf(std::int32_t key) const;
    void SortBucket(std::size_t begin, std::size_t end);

    std::span<const std::int32_t> keys_;
    int bucketBits_;
    std::vector<std::uint32_t> starts_;  // bucket b holds lines_[starts_[b]..starts_[b + 1])
    std::vector<std::int32_t> lines_;
};

}  // namespace zw
