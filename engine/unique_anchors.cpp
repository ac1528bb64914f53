#include "engine/unique_anchors.h"

#include <algorithm>

#include "engine/key_groups.h"

namespace zw {
namespace {

// Patience sorting of the pairs of unique lines, in increasing Old order, over an array that
// holds each Old line's New partner (NoAnchor for none) and is turned in place into the
// length of the longest run that ends with each pair: tailNew_[l] is the smallest New line
// that ends a run of length l + 1 so far. Only the tails are held besides it.
class IncreasingRuns {
public:
    explicit IncreasingRuns(std::vector<std::int32_t> partners) : runLength_(std::move(partners)) {
        for (std::int32_t& entry : runLength_) {
            entry = entry == NoAnchor ? 0 : Add(entry);
        }
    }

    // Turns the run lengths into the partners of one longest run. Walking back from its
    // end, the first pair met that is one shorter can always precede the pair taken last:
    // pairs of equal run length go down in the New file as they go up in the Old file.
    // The runs go forward in the New file, so the partner of each pair taken is the first
    // New line after the last partner that has its key.
    std::vector<std::int32_t> TakeLongest(std::span<const std::int32_t> oldKeys,
                                          std::span<const std::int32_t> newKeys) {
        auto wanted = static_cast<std::int32_t>(tailNew_.size());
        std::vector<std::int32_t>().swap(tailNew_);
        for (std::size_t o = runLength_.size(); o-- > 0;) {
            const bool taken = wanted > 0 && runLength_[o] == wanted;
            wanted -= taken;
            runLength_[o] = taken ? 0 : NoAnchor;
        }
        std::size_t n = 0;
        for (std::size_t o = 0; o < runLength_.size(); ++o) {
            if (runLength_[o] == NoAnchor) continue;
            while (newKeys[n] != oldKeys[o]) ++n;
            runLength_[o] = static_cast<std::int32_t>(n++);
        }
        return std::move(runLength_);
    }

private:
    // The length of the longest run that ends with a pair whose New line is newLine.
    std::int32_t Add(std::int32_t newLine) {
        // Most pairs of similar files extend the longest run, so that case is tried first.
        auto at = tailNew_.size();
        if (at != 0 && tailNew_.back() >= newLine) {
            at = static_cast<std::size_t>(
                std::lower_bound(tailNew_.begin(), tailNew_.end(), newLine) - tailNew_.begin());
        }
        if (at == tailNew_.size()) tailNew_.push_back(newLine);
        tailNew_[at] = newLine;
        return static_cast<std::int32_t>(at + 1);
    }

    std::vector<std::int32_t> runLength_;
    std::vector<std::int32_t> tailNew_;
};

std::vector<bool> UniqueOldLines(std::span<const std::int32_t> oldKeys, int bucketBits) {
    std::vector<bool> unique(oldKeys.size(), false);
    KeyGroups(oldKeys, bucketBits).MarkUnique(unique);
    return unique;
}

// For each Old line, the New line it pairs with when both are unique in their files, else
// NoAnchor. The grouped lines of each file are let go before the runs are looked for, so at
// most one array of line numbers per file is held at a time.
std::vector<std::int32_t> PairsOfUniqueLines(std::span<const std::int32_t> oldKeys,
                                             std::span<const std::int32_t> newKeys) {
    const int bucketBits = KeyGroups::BucketBitsFor(
        static_cast<std::int64_t>(std::max(oldKeys.size(), newKeys.size())));
    const std::vector<bool> uniqueOld = UniqueOldLines(oldKeys, bucketBits);
    const KeyGroups newGroups(newKeys, bucketBits);
    std::vector<std::int32_t> partners(oldKeys.size(), NoAnchor);
    for (std::size_t o = 0; o < oldKeys.size(); ++o) {
        if (uniqueOld[o]) partners[o] = newGroups.UniqueLine(oldKeys[o]);
    }
    return partners;
}

}  // namespace

std::vector<std::int32_t> FindUniqueAnchors(std::span<const std::int32_t> oldKeys,
                                            std::span<const std::int32_t> newKeys) {
    return IncreasingRuns(PairsOfUniqueLines(oldKeys, newKeys)).TakeLongest(oldKeys, newKeys);
}

}  // namespace zw
