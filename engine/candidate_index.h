#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

namespace zw {

// For one run length, the positions of both files grouped by a hash of the run of
// `runLength` keys that ends at each position. It answers "which lines of one file could
// end the same run as this line of the other file" without scanning the look-ahead window.
// Groups may mix different runs (hash collisions): callers verify every candidate. It reads
// the keys it was built from, which must outlive it unchanged; it costs about five bytes a
// line of each file once its positions are grouped, so that it adds little to the keys.
class CandidateIndex {
public:
    CandidateIndex(std::span<const std::int32_t> oldKeys, std::span<const std::int32_t> newKeys,
                   std::int32_t runLength);

    std::int32_t RunLength() const { return runLength_; }

    // Calls visit(p) for the positions p of the `side` file in [first, last], in increasing
    // order, whose run may equal the run ending at `position` of the other file, until
    // visit returns true. Returns the position visit accepted, or -1.
    template <typename Visit>
    std::int64_t FindFirst(int side, std::int32_t position, std::int64_t first, std::int64_t last,
                           Visit visit) const;

    // The first position at or after `position` of the `side` file whose run may have an
    // equal in the other file, or the file's line count when there is none. No run before it
    // can meet the other file, so a search may pass over the lines in between.
    std::int64_t NextPartnered(int side, std::int64_t position) const;

private:
    // One bit a position, set where the run may have an equal in the other file, and for
    // each word of bits the next one with a bit set.
    struct PartnerMarks {
        std::vector<std::uint64_t> Bits;
        std::vector<std::uint32_t> NextWord;  // first word at or after w with a bit set
        std::int64_t Count = 0;
    };
    class RunSet;
    struct FileIndex {
        std::span<const std::int32_t> Keys;
        std::vector<std::uint32_t> BucketOf;  // bucket of the run ending at each position, kept
                                              // only for runs too long to hash again per look-up
        std::vector<std::uint32_t> Offsets;   // bucket b holds Positions[Offsets[b]..Offsets[b+1])
        std::vector<std::int32_t> Positions;  // ascending within each bucket
        PartnerMarks Partnered;               // see NextPartnered()
    };

    void BuildPositions() const;
    void Build(FileIndex& file) const;
    void MarkPartners(FileIndex& file, const RunSet& otherRuns) const;
    std::uint32_t BucketOf(std::uint64_t hash) const {
        return static_cast<std::uint32_t>(hash >> (64 - bucketBits_));
    }
    std::uint32_t BucketAt(const FileIndex& file, std::int32_t position) const;

    std::int32_t runLength_;
    int bucketBits_;
    // 0: Old, 1: New. The positions are grouped on the first look-up that needs them: a
    // search that only passes over lines without partners never does.
    mutable FileIndex files_[2];
};

template <typename Visit>
std::int64_t CandidateIndex::FindFirst(int side, std::int32_t position, std::int64_t first,
                                       std::int64_t last, Visit visit) const {
    if (first > last || position < runLength_ - 1) return -1;
    if (files_[side].Offsets.empty()) BuildPositions();
    const FileIndex& other = files_[1 - side];
    const FileIndex& file = files_[side];
    const std::uint32_t bucket = BucketAt(other, position);
    const auto begin = file.Positions.begin() + file.Offsets[bucket];
    const auto end = file.Positions.begin() + file.Offsets[bucket + 1];
    for (auto it = std::lower_bound(begin, end, first); it != end && *it <= last; ++it) {
        if (visit(*it)) return *it;
    }
    return -1;
}

}  // namespace zw
