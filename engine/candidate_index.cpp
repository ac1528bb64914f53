#include "engine/candidate_index.h"

#include <algorithm>
#include <bit>

namespace zw {
namespace {

constexpr std::uint64_t HashBase = 0x9E3779B97F4A7C15ull;

std::uint64_t Mix(std::uint64_t h) {
    h ^= h >> 31;
    h *= 0xD6E8FEB86659FD93ull;
    h ^= h >> 32;
    return h;
}

std::uint64_t KeyValue(std::int32_t key) { return static_cast<std::uint32_t>(key) + 1; }

}  // namespace

CandidateIndex::CandidateIndex(std::span<const std::int32_t> oldKeys,
                               std::span<const std::int32_t> newKeys, std::int32_t runLength)
    : runLength_(std::max(runLength, 1)) {
    const std::size_t largest = std::max<std::size_t>({oldKeys.size(), newKeys.size(), 1});
    bucketBits_ = std::max(4, static_cast<int>(std::bit_width(largest)));
    Build(files_[0], oldKeys);
    Build(files_[1], newKeys);
}

// A polynomial hash of each run of runLength_ keys, rolled along the file; positions
// before the first whole run get no bucket and are never candidates.
void CandidateIndex::Build(FileIndex& file, std::span<const std::int32_t> keys) const {
    const std::size_t count = keys.size();
    const std::size_t buckets = std::size_t{1} << bucketBits_;
    const auto length = static_cast<std::size_t>(runLength_);
    std::uint64_t dropFactor = 1;  // HashBase^runLength: weight of the key leaving the run
    for (std::size_t t = 0; t < length; ++t) dropFactor *= HashBase;

    file.BucketOf.assign(count, 0);
    file.Offsets.assign(buckets + 1, 0);
    std::uint64_t hash = 0;
    for (std::size_t p = 0; p < count; ++p) {
        hash = hash * HashBase + KeyValue(keys[p]);
        if (p >= length) hash -= KeyValue(keys[p - length]) * dropFactor;
        if (p + 1 < length) continue;
        const auto bucket = static_cast<std::uint32_t>(Mix(hash) >> (64 - bucketBits_));
        file.BucketOf[p] = bucket;
        ++file.Offsets[bucket + 1];
    }
    for (std::size_t b = 0; b < buckets; ++b) file.Offsets[b + 1] += file.Offsets[b];
    file.Positions.assign(file.Offsets[buckets], 0);
    std::vector<std::uint32_t> next(file.Offsets.begin(), file.Offsets.end() - 1);
    for (std::size_t p = length - 1; p < count; ++p) {
        file.Positions[next[file.BucketOf[p]]++] = static_cast<std::int32_t>(p);
    }
}

}  // namespace zw
