/*
 * Turns scroll requests into target positions on one axis of a match window, and maps positions
 * onto a scroll bar of at most ThumbSpan places. ApplyScroll picks the axis, ScrollTarget works
 * out the unclamped target, and the geometry's ScrollTo takes it.
 */
#include "matchwin/scroll_requests.h"

#include <algorithm>

namespace zw {

std::int64_t BarMaximum(std::int64_t range) {
    return std::clamp<std::int64_t>(range, 0, ThumbSpan);
}

// Scaled only when the range outgrows the bar, with integer division. With a range of 65534,
// position 201 gives thumb 201 * 32767 / 65534 = 100, and PositionOfThumb turns thumb 100 back
// into 200.
std::int64_t ThumbOf(std::int64_t position, std::int64_t range) {
    return range > ThumbSpan ? position * ThumbSpan / range : position;
}

std::int64_t PositionOfThumb(std::int64_t thumb, std::int64_t range) {
    return range > ThumbSpan ? thumb * range / ThumbSpan : thumb;
}

std::int64_t ScrollTarget(const ScrollRequest& request, std::int64_t position, std::int64_t line,
                          std::int64_t page, std::int64_t range) {
    switch (request.Code) {
        case ScrollCode::LineUp:
            return position - line;
        case ScrollCode::LineDown:
            return position + line;
        case ScrollCode::PageUp:
            return position - page;
        case ScrollCode::PageDown:
            return position + page;
        case ScrollCode::ThumbPosition:
            return PositionOfThumb(request.Thumb, range);
        case ScrollCode::Top:
            return 0;
        case ScrollCode::Bottom:
            return range;
        case ScrollCode::ThumbTrack:
            break;
    }
    return position;
}

// The axis the request does not name keeps its current position.
bool ApplyScroll(MatchGeometry& geometry, const ScrollRequest& request) {
    if (request.Axis == ScrollAxis::Horizontal) {
        const std::int64_t x =
            ScrollTarget(request, geometry.XPos, geometry.XLine, geometry.XPage, geometry.XRange);
        return geometry.ScrollTo(x, geometry.YPos);
    }
    const std::int64_t y =
        ScrollTarget(request, geometry.YPos, geometry.YLine, geometry.YPage, geometry.YRange);
    return geometry.ScrollTo(geometry.XPos, y);
}

std::int64_t AutoScrollDelta(std::int64_t pointer, std::int64_t extent, std::int64_t line,
                             std::int64_t page) {
    const auto step = [&](std::int64_t distance) {
        return std::max(line, std::min(page, distance / 10 * line));
    };
    if (pointer < 0) return -step(-pointer);
    if (pointer >= extent) return step(pointer - extent);
    return 0;
}

}  // namespace zw
