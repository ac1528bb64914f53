/*
 * Finds a shortest edit script in rounds d = 0, 1, 2, …: each round extends every diagonal k from
 * -d to d (step 2) by one insertion or deletion, then slides along equal elements, and stores the
 * furthest x of each diagonal in rounds_ through At. When a diagonal reaches the end of both
 * sequences, TraceBack walks the stored rounds back from there into hunks.
 */
#include "engine/edit_script.h"

#include <algorithm>

namespace zw {

// Advances along diagonal x - y while the elements match, adding the steps to `work`; for example
// "abc" against "abd" from (0, 0) returns 2 and adds 2.
std::int64_t EditScript::Slide(std::int64_t x, std::int64_t y, std::int64_t& work) const {
    const auto n = static_cast<std::int64_t>(a_.size());
    const auto m = static_cast<std::int64_t>(b_.size());
    const std::int64_t from = x;
    while (x < n && y < m && a_[x] == b_[y]) ++x, ++y;
    work += x - from;
    return x;
}

std::optional<std::vector<EditHunk>> EditScript::Run(std::int64_t workLimit) {
    const auto n = static_cast<std::int64_t>(a_.size());
    const auto m = static_cast<std::int64_t>(b_.size());
    std::int64_t work = 0;
    for (std::int64_t d = 0; d <= n + m; ++d) {
        starts_.push_back(rounds_.size());
        rounds_.resize(rounds_.size() + static_cast<std::size_t>(d + 1));
        for (std::int64_t k = -d; k <= d; k += 2) {
            // A down step (an insertion) keeps the x of diagonal k+1, while a right step (a
            // deletion) takes diagonal k-1 one further; round 0 starts at the origin.
            std::int64_t x = d == 0 ? 0 : CameDown(d, k) ? At(d - 1, k + 1) : At(d - 1, k - 1) + 1;
            x = Slide(x, x - k, work);
            At(d, k) = static_cast<std::int32_t>(x);
            // Reaching (n, m) in round d means the script has d edits.
            if (x >= n && x - k >= m) return TraceBack(d);
        }
        // Each round also costs its d+1 diagonals, so inputs with nothing in common still reach
        // the limit.
        work += d + 1;
        if (work > workLimit) return std::nullopt;
    }
    return std::vector<EditHunk>{};
}

// Walks the rounds back from the end, joining adjacent edit steps into hunks.
std::vector<EditHunk> EditScript::TraceBack(std::int64_t rounds) {
    std::vector<EditHunk> hunks;
    std::int64_t x = static_cast<std::int64_t>(a_.size());
    std::int64_t y = static_cast<std::int64_t>(b_.size());
    for (std::int64_t d = rounds; d > 0; --d) {
        // The step point is where the edit landed, before the slide that followed it.
        const std::int64_t k = x - y;
        const bool down = CameDown(d, k);
        const std::int64_t previousK = down ? k + 1 : k - 1;
        const std::int64_t previousX = At(d - 1, previousK);
        const std::int64_t previousY = previousX - previousK;
        const std::int64_t stepX = down ? previousX : previousX + 1;
        const std::int64_t stepY = down ? previousY + 1 : previousY;
        // The step ends where the slide after it began; a hunk grows while no slide parts them.
        if (!hunks.empty() && hunks.back().OldStart == stepX && hunks.back().NewStart == stepY) {
            hunks.back().OldStart = previousX;
            hunks.back().NewStart = previousY;
        } else {
            // A down step gives an empty Old range, {x, x, y, y+1}; a right step gives {x, x+1, y,
            // y}.
            hunks.push_back({previousX, stepX, previousY, stepY});
        }
        x = previousX;
        y = previousY;
    }
    // The hunks were gathered from the end, so they are reversed into order.
    std::reverse(hunks.begin(), hunks.end());
    return hunks;
}

}  // namespace zw
