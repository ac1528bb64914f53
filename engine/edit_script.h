#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace zw {

// Elements [OldStart, OldEnd) of the Old sequence replaced by [NewStart, NewEnd) of the New.
struct EditHunk {
    std::int64_t OldStart = 0, OldEnd = 0, NewStart = 0, NewEnd = 0;
};

// A shortest edit script between two sequences (Myers, "An O(ND) Difference Algorithm and
// Its Variations", 1986), found going forward only and keeping each round's furthest points
// to trace the script back: memory grows with the square of the edits, so callers bound the
// work.
class EditScript {
public:
    EditScript(const std::vector<char32_t>& a, const std::vector<char32_t>& b) : a_(a), b_(b) {}

    // The hunks in order, or nothing when the work (the steps of the slides along equal
    // elements and the diagonals tried) would pass `workLimit`.
    std::optional<std::vector<EditHunk>> Run(std::int64_t workLimit);

private:
    std::int64_t Slide(std::int64_t x, std::int64_t y, std::int64_t& work) const;
    // Furthest x of diagonal k after round d, kept as entry (k + d) / 2 of that round.
    std::int32_t& At(std::int64_t d, std::int64_t k) { return rounds_[starts_[d] + (k + d) / 2]; }
    bool CameDown(std::int64_t d, std::int64_t k) {
        return k == -d || (k != d && At(d - 1, k - 1) < At(d - 1, k + 1));
    }
    std::vector<EditHunk> TraceBack(std::int64_t rounds);

    const std::vector<char32_t>& a_;
    const std::vector<char32_t>& b_;
    std::vector<std::int32_t> rounds_;  // callers keep the sequences below 2^31 elements
    std::vector<std::size_t> starts_;
};

}  // namespace zw
