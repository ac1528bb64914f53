#include "engine/candidate_index.h"

#include <bit>

#include "engine/run_hash.h"

namespace zw {
namespace {

// Runs up to this long are hashed again at each look-up rather than keeping a bucket a line.
constexpr std::int32_t LongestRehashedRun = 64;

// The hash of the run of `length` keys ending at `position`, as ForEachRunHash gives it.
std::uint64_t RunHashAt(std::span<const std::int32_t> keys, std::size_t position,
                        std::size_t length) {
    return run_hash::Mix(run_hash::Polynomial(keys.data(), position, length));
}

// Calls visit(p, hash) with a polynomial hash of each run of `length` keys, rolled along the
// file, for every position p that ends a whole run. Rolled again where needed rather than
// kept, since a hash a line would cost twice the keys.
template <typename Visit>
void ForEachRunHash(std::span<const std::int32_t> keys, std::size_t length, Visit visit) {
    using namespace run_hash;
    const std::uint64_t dropFactor = DropFactor(length);
    std::uint64_t hash = 0;
    for (std::size_t p = 0; p < keys.size(); ++p) {
        hash = hash * Base + KeyValue(keys[p]);
        if (p >= length) hash -= KeyValue(keys[p - length]) * dropFactor;
        if (p + 1 >= length) visit(p, Mix(hash));
    }
}

void SetBit(std::vector<std::uint64_t>& bits, std::uint64_t bit) {
    bits[bit >> 6] |= std::uint64_t{1} << (bit & 63);
}

}  // namespace

// The runs of one file, for asking whether a run of the other file has an equal: open
// addressing on the hash's top bits, holding its low 16 bits (0 marks an empty slot, so
// they are stored with bit 0 set). A run taken for partnered by mistake, about once in
// ten thousand, only costs a search one step more.
class CandidateIndex::RunSet {
public:
    RunSet(std::span<const std::int32_t> keys, std::size_t length)
        : bits_(std::max(4, static_cast<int>(std::bit_width(2 * keys.size())))),
          slots_(std::size_t{1} << bits_, 0) {
        ForEachRunHash(keys, length, [&](std::size_t, std::uint64_t hash) {
            std::size_t slot = Slot(hash);
            while (slots_[slot] != 0 && slots_[slot] != Stored(hash)) slot = Next(slot);
            slots_[slot] = Stored(hash);
        });
    }
    bool Contains(std::uint64_t hash) const {
        for (std::size_t slot = Slot(hash); slots_[slot] != 0; slot = Next(slot)) {
            if (slots_[slot] == Stored(hash)) return true;
        }
        return false;
    }

private:
    static std::uint16_t Stored(std::uint64_t hash) { return static_cast<std::uint16_t>(hash | 1); }
    std::size_t Slot(std::uint64_t hash) const {
        return static_cast<std::size_t>(hash >> (64 - bits_));
    }
    std::size_t Next(std::size_t slot) const { return (slot + 1) & (slots_.size() - 1); }

    int bits_;
    std::vector<std::uint16_t> slots_;
};

CandidateIndex::CandidateIndex(std::span<const std::int32_t> oldKeys,
                               std::span<const std::int32_t> newKeys, std::int32_t runLength)
    : runLength_(std::max(runLength, 1)) {
    const std::size_t largest = std::max<std::size_t>({oldKeys.size(), newKeys.size(), 1});
    // Two to four positions a bucket.
    bucketBits_ = std::max(4, static_cast<int>(std::bit_width(largest)) - 2);
    files_[0].Keys = oldKeys;
    files_[1].Keys = newKeys;
    const auto length = static_cast<std::size_t>(runLength_);
    MarkPartners(files_[0], RunSet(newKeys, length));
    MarkPartners(files_[1], RunSet(oldKeys, length));
}

std::int64_t CandidateIndex::NextPartnered(int side, std::int64_t position) const {
    const PartnerMarks& marks = files_[side].Partnered;
    if (position >= marks.Count) return marks.Count;
    auto word = static_cast<std::size_t>(position >> 6);
    std::uint64_t bits = marks.Bits[word] & (~std::uint64_t{0} << (position & 63));
    if (bits == 0) {
        word = marks.NextWord[word + 1];
        if (word == marks.Bits.size()) return marks.Count;
        bits = marks.Bits[word];
    }
    return static_cast<std::int64_t>(word * 64 + static_cast<std::size_t>(std::countr_zero(bits)));
}

std::uint32_t CandidateIndex::BucketAt(const FileIndex& file, std::int32_t position) const {
    if (!file.BucketOf.empty()) return file.BucketOf[static_cast<std::size_t>(position)];
    return BucketOf(RunHashAt(file.Keys, static_cast<std::size_t>(position),
                              static_cast<std::size_t>(runLength_)));
}

void CandidateIndex::BuildPositions() const {
    Build(files_[0]);
    Build(files_[1]);
}

// Groups the positions by bucket: counted, then placed in ascending order.
void CandidateIndex::Build(FileIndex& file) const {
    const std::size_t buckets = std::size_t{1} << bucketBits_;
    const auto length = static_cast<std::size_t>(runLength_);
    if (runLength_ > LongestRehashedRun) file.BucketOf.assign(file.Keys.size(), 0);
    file.Offsets.assign(buckets + 1, 0);
    ForEachRunHash(file.Keys, length, [&](std::size_t p, std::uint64_t hash) {
        if (!file.BucketOf.empty()) file.BucketOf[p] = BucketOf(hash);
        ++file.Offsets[BucketOf(hash) + 1];
    });
    for (std::size_t b = 0; b < buckets; ++b) file.Offsets[b + 1] += file.Offsets[b];
    file.Positions.assign(file.Offsets[buckets], 0);
    std::vector<std::uint32_t> next(file.Offsets.begin(), file.Offsets.end() - 1);
    ForEachRunHash(file.Keys, length, [&](std::size_t p, std::uint64_t hash) {
        file.Positions[next[BucketOf(hash)]++] = static_cast<std::int32_t>(p);
    });
}

// A position is partnered when the other file holds a run with the same hash.
void CandidateIndex::MarkPartners(FileIndex& file, const RunSet& otherRuns) const {
    const std::span<const std::int32_t> keys = file.Keys;
    PartnerMarks& marks = file.Partnered;
    marks.Count = static_cast<std::int64_t>(keys.size());
    const std::size_t words = (keys.size() + 63) / 64;
    marks.Bits.assign(words, 0);
    ForEachRunHash(keys, static_cast<std::size_t>(runLength_),
                   [&](std::size_t p, std::uint64_t hash) {
                       if (otherRuns.Contains(hash)) SetBit(marks.Bits, p);
                   });
    marks.NextWord.assign(words + 1, static_cast<std::uint32_t>(words));
    for (std::size_t w = words; w-- > 0;) {
        marks.NextWord[w] =
            marks.Bits[w] != 0 ? static_cast<std::uint32_t>(w) : marks.NextWord[w + 1];
    }
}

}  // namespace zw
