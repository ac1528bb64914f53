#include "engine/line_pairing.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/change_spans.h"

namespace zw {
namespace {

// The bytes of a line past its leading blank and before its line end, with their counts:
// only the bytes present, so two lines compare in the time of their distinct bytes.
struct ByteBag {
    std::vector<std::pair<unsigned char, std::int64_t>> Counts;  // ascending byte
    std::int64_t Size = 0;
};

ByteBag BagOf(std::string_view text) {
    std::string_view body = WithoutLineEnd(text);
    if (!body.empty()) body.remove_prefix(1);
    std::array<std::int64_t, 256> counts{};
    for (const char c : body) ++counts[static_cast<unsigned char>(c)];
    ByteBag bag;
    bag.Size = static_cast<std::int64_t>(body.size());
    for (std::size_t c = 0; c < counts.size(); ++c) {
        if (counts[c] != 0) bag.Counts.emplace_back(static_cast<unsigned char>(c), counts[c]);
    }
    return bag;
}

// The bytes two lines have in common, or 0 when that is less than half of their bytes.
std::int64_t CommonScore(const ByteBag& a, const ByteBag& b) {
    std::int64_t common = 0;
    auto i = a.Counts.begin();
    auto j = b.Counts.begin();
    while (i != a.Counts.end() && j != b.Counts.end()) {
        if (i->first < j->first) {
            ++i;
        } else if (j->first < i->first) {
            ++j;
        } else {
            common += std::min(i->second, j->second);
            ++i, ++j;
        }
    }
    return common > 0 && 4 * common >= a.Size + b.Size ? common : 0;
}

std::vector<ByteBag> BagsOf(const std::vector<std::string_view>& lines) {
    std::vector<ByteBag> bags;
    bags.reserve(lines.size());
    for (const std::string_view line : lines) bags.push_back(BagOf(line));
    return bags;
}

// The alignment with the largest total score (a longest-common-subsequence table whose
// matches weigh their score), traced back from its last cell.
std::vector<LinePair> AlignBySimilarity(const std::vector<std::string_view>& oldLines,
                                        const std::vector<std::string_view>& newLines) {
    const std::vector<ByteBag> oldBags = BagsOf(oldLines);
    const std::vector<ByteBag> newBags = BagsOf(newLines);
    const std::size_t n = oldLines.size(), m = newLines.size();
    std::vector<std::int64_t> best((n + 1) * (m + 1), 0);
    std::vector<std::int64_t> score(n * m, 0);
    const auto cell = [&](std::size_t i, std::size_t j) -> std::int64_t& {
        return best[i * (m + 1) + j];
    };
    for (std::size_t i = 1; i <= n; ++i) {
        for (std::size_t j = 1; j <= m; ++j) {
            std::int64_t& s = score[(i - 1) * m + (j - 1)];
            s = CommonScore(oldBags[i - 1], newBags[j - 1]);
            cell(i, j) = std::max(
                {cell(i - 1, j), cell(i, j - 1), s > 0 ? cell(i - 1, j - 1) + s : std::int64_t{0}});
        }
    }
    std::vector<LinePair> pairs;
    for (std::size_t i = n, j = m; i > 0 && j > 0;) {
        const std::int64_t s = score[(i - 1) * m + (j - 1)];
        if (s > 0 && cell(i, j) == cell(i - 1, j - 1) + s) {
            pairs.push_back({--i, --j});
        } else if (cell(i, j) == cell(i - 1, j)) {
            --i;
        } else {
            --j;
        }
    }
    std::reverse(pairs.begin(), pairs.end());
    return pairs;
}

}  // namespace

std::vector<LinePair> PairLines(const std::vector<std::string_view>& oldLines,
                                const std::vector<std::string_view>& newLines) {
    // One line on each side has nothing to align; FindPairChanges judges the pair, and
    // counting the bytes of two huge lines would cost more than that.
    const bool single = oldLines.size() == 1 && newLines.size() == 1;
    if (!single && oldLines.size() <= MaxAlignedLines && newLines.size() <= MaxAlignedLines) {
        return AlignBySimilarity(oldLines, newLines);
    }
    std::vector<LinePair> pairs(std::min(oldLines.size(), newLines.size()));
    for (std::size_t k = 0; k < pairs.size(); ++k) pairs[k] = {k, k};
    return pairs;
}

}  // namespace zw
