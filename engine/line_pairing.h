#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace zw {

// An Old line and a New line of one difference block that are shown as changed versions of
// each other; indices into the block's Old and New lines.
struct LinePair {
    std::size_t Old = 0;
    std::size_t New = 0;
    bool operator==(const LinePair&) const = default;
};

// Blocks with at most this many lines on each side are aligned by similarity; longer ones
// pair their lines by position.
inline constexpr std::size_t MaxAlignedLines = 300;

// Pairs the Old and New lines (listing texts) of a difference block, in order on both sides.
// A short block is aligned so that the paired lines have the most characters in common,
// counting a pair only when its lines could have half their characters in common (as bags
// of bytes: a bound that FindPairChanges then checks against the lines' order). A block of
// one line on each side, or a long block, pairs the k-th Old line with the k-th New line.
std::vector<LinePair> PairLines(const std::vector<std::string_view>& oldLines,
                                const std::vector<std::string_view>& newLines);

}  // namespace zw
