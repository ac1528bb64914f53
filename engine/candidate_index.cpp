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

// A polynomial hash of each run of `length` keys, rolled along the file; positions before
// the first whole run get 0 and are never used.
std::vector<std::uint64_t> RunHashes(std::span<const std::int32_t> keys, std::size_t length) {
    std::uint64_t dropFactor = 1;  // HashBase^length: the weight of the key leaving the run
    for (std::uint64_t base = HashBase, e = length; e != 0; e >>= 1, base *= base) {
        if (e & 1) dropFactor *= base;
    }
    std::vector<std::uint64_t> hashes(keys.size(), 0);
    std::uint64_t hash = 0;
    for (std::size_t p = 0; p < keys.size(); ++p) {
        hash = hash * HashBase + KeyValue(keys[p]);
        if (p >= length) hash -= KeyValue(keys[p - length]) * dropFactor;
        if (p + 1 >= length) hashes[p] = Mix(hash);
    }
    return hashes;
}

// The set of the run hashes of one file, for asking whether a run of the other file has
// an equal (open addressing; 0 marks an empty slot, so hashes are stored with bit 0 set).
class HashSet {
public:
    HashSet(const std::vector<std::uint64_t>& hashes, std::size_t first)
        : bits_(std::max(4, static_cast<int>(std::bit_width(2 * hashes.size())))),
          slots_(std::size_t{1} << bits_, 0) {
        for (std::size_t p = first; p < hashes.size(); ++p) {
            std::size_t slot = Slot(hashes[p]);
            while (slots_[slot] != 0 && slots_[slot] != (hashes[p] | 1)) slot = Next(slot);
            slots_[slot] = hashes[p] | 1;
        }
    }
    bool Contains(std::uint64_t hash) const {
        for (std::size_t slot = Slot(hash); slots_[slot] != 0; slot = Next(slot)) {
            if (slots_[slot] == (hash | 1)) return true;
        }
        return false;
    }

private:
    std::size_t Slot(std::uint64_t hash) const {
        return static_cast<std::size_t>(hash >> (64 - bits_));
    }
    std::size_t Next(std::size_t slot) const { return (slot + 1) & (slots_.size() - 1); }

    int bits_;
    std::vector<std::uint64_t> slots_;
};

}  // namespace

CandidateIndex::CandidateIndex(std::span<const std::int32_t> oldKeys,
                               std::span<const std::int32_t> newKeys, std::int32_t runLength)
    : runLength_(std::max(runLength, 1)) {
    const std::size_t largest = std::max<std::size_t>({oldKeys.size(), newKeys.size(), 1});
    bucketBits_ = std::max(4, static_cast<int>(std::bit_width(largest)) + 1);
    const auto length = static_cast<std::size_t>(runLength_);
    const std::vector<std::uint64_t> oldHashes = RunHashes(oldKeys, length);
    const std::vector<std::uint64_t> newHashes = RunHashes(newKeys, length);
    Build(files_[0], oldHashes);
    Build(files_[1], newHashes);
    FindPartners(files_[0], oldHashes, newHashes);
    FindPartners(files_[1], newHashes, oldHashes);
}

// Groups the positions by bucket: counted, then placed in ascending order.
void CandidateIndex::Build(FileIndex& file, const std::vector<std::uint64_t>& hashes) const {
    const std::size_t count = hashes.size();
    const std::size_t buckets = std::size_t{1} << bucketBits_;
    const auto first = static_cast<std::size_t>(runLength_ - 1);
    file.BucketOf.assign(count, 0);
    file.Offsets.assign(buckets + 1, 0);
    for (std::size_t p = first; p < count; ++p) {
        const auto bucket = static_cast<std::uint32_t>(hashes[p] >> (64 - bucketBits_));
        file.BucketOf[p] = bucket;
        ++file.Offsets[bucket + 1];
    }
    for (std::size_t b = 0; b < buckets; ++b) file.Offsets[b + 1] += file.Offsets[b];
    file.Positions.assign(file.Offsets[buckets], 0);
    std::vector<std::uint32_t> next(file.Offsets.begin(), file.Offsets.end() - 1);
    for (std::size_t p = first; p < count; ++p) {
        file.Positions[next[file.BucketOf[p]]++] = static_cast<std::int32_t>(p);
    }
}

// A position is partnered when the other file holds a run with the same hash.
void CandidateIndex::FindPartners(FileIndex& file, const std::vector<std::uint64_t>& hashes,
                                  const std::vector<std::uint64_t>& otherHashes) const {
    const std::size_t count = hashes.size();
    const auto first = static_cast<std::size_t>(runLength_ - 1);
    const HashSet other(otherHashes, first);
    file.NextPartnered.assign(count, static_cast<std::int32_t>(count));
    auto next = static_cast<std::int32_t>(count);
    for (std::size_t p = count; p-- > first;) {
        if (other.Contains(hashes[p])) next = static_cast<std::int32_t>(p);
        file.NextPartnered[p] = next;
    }
    for (std::size_t p = 0; p < std::min(first, count); ++p) file.NextPartnered[p] = next;
}

}  // namespace zw
