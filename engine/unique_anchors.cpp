#include "engine/unique_anchors.h"

#include <algorithm>

#include "engine/two_halves.h"
#include "engine/unique_lines.h"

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

// Old lines that share a key are given the same partner; as that key is not unique in the
// Old file, their partners are taken back.
void DropSharedPartners(std::vector<std::int32_t>& partners, std::size_t newLines) {
    std::vector<bool> taken(newLines, false);
    std::vector<bool> takenTwice(newLines, false);
    for (const std::int32_t partner : partners) {
        if (partner == NoAnchor) continue;
        const auto n = static_cast<std::size_t>(partner);
        if (taken[n]) takenTwice[n] = true;
        taken[n] = true;
    }
    for (std::int32_t& partner : partners) {
        if (partner != NoAnchor && takenTwice[static_cast<std::size_t>(partner)])
            partner = NoAnchor;
    }
}

// For each Old line, the New line it pairs with when its key occurs once in each file, else
// NoAnchor. The unique New lines are found a quarter of the keys at a time, so that beside the
// partners only a quarter of the New lines, each with its key, is held: half an array of line
// numbers. Each step runs on two threads, each on one half of a file.
std::vector<std::int32_t> PairsOfUniqueLines(std::span<const std::int32_t> oldKeys,
                                             std::span<const std::int32_t> newKeys) {
    constexpr int kSliceBits = 2;
    std::vector<std::int32_t> partners(oldKeys.size(), NoAnchor);
    const KeyBuckets newBuckets(newKeys, kSliceBits);
    for (std::uint32_t slice = 0; slice < (1u << kSliceBits); ++slice) {
        const UniqueLines uniqueNew(newBuckets, {kSliceBits, slice});
        InTwoHalves(oldKeys.size(), [&](std::size_t from, std::size_t to) {
            uniqueNew.FindLines(oldKeys.subspan(from, to - from),
                                std::span(partners).subspan(from, to - from));
        });
    }
    DropSharedPartners(partners, newKeys.size());
    return partners;
}

}  // namespace

std::vector<std::int32_t> FindUniqueAnchors(std::span<const std::int32_t> oldKeys,
                                            std::span<const std::int32_t> newKeys) {
    return IncreasingRuns(PairsOfUniqueLines(oldKeys, newKeys)).TakeLongest(oldKeys, newKeys);
}

}  // namespace zw
