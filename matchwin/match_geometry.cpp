/*
 * Keeps a window's scroll state. SetRange and ScrollTo clamp positions into 0 to the range, and
 * SetPageSteps turns client pixels into page steps. ComputeRange recomputes the ranges from the
 * listing's size and, after a resize, moves back to column 0.
 */
#include "matchwin/match_geometry.h"

#include <algorithm>

namespace zw {
namespace {

std::int64_t PageStep(std::int64_t pixels, std::int64_t unit) {
    // With 100 pixels and unit 15, (100 + 1) / 15 gives 6 cells, so a page is 5. Fewer than 2
    // cells still gives a page of 1.
    const std::int64_t cells = (pixels + 1) / unit;
    return cells < 2 ? 1 : cells - 1;
}

}  // namespace

void MatchGeometry::SetRange(std::int64_t xRange, std::int64_t yRange) {
    XRange = std::max<std::int64_t>(0, xRange);
    YRange = std::max<std::int64_t>(0, yRange);
    XPos = std::clamp<std::int64_t>(XPos, 0, XRange);
    YPos = std::clamp<std::int64_t>(YPos, 0, YRange);
}

bool MatchGeometry::ScrollTo(std::int64_t x, std::int64_t y) {
    x = std::clamp<std::int64_t>(x, 0, XRange);
    y = std::clamp<std::int64_t>(y, 0, YRange);
    if (x == XPos && y == YPos) return false;
    XPos = x;
    YPos = y;
    return true;
}

void MatchGeometry::SetPageSteps(std::int64_t clientWidth, std::int64_t clientHeight) {
    if (clientWidth <= 0 || clientHeight <= 0) return;
    XPage = PageStep(clientWidth, XUnit);
    YPage = PageStep(clientHeight, YUnit);
}

void MatchGeometry::ComputeRange(std::int64_t xUnit, std::int64_t yUnit, std::int64_t bottom,
                                 std::int64_t longestLine, bool& rescrollPending) {
    XUnit = std::max<std::int64_t>(1, xUnit);
    YUnit = std::max<std::int64_t>(1, yUnit);
    // An empty range has no proportion to keep: the top stays at 0.
    const std::int64_t newTop = YRange == 0 ? 0 : YPos * bottom / YUnit / YRange;
    SetRange(longestLine, bottom / YUnit);
    if (rescrollPending) {
        rescrollPending = false;
        ScrollTo(0, newTop);
    }
    RangeSet = true;
}

}  // namespace zw
