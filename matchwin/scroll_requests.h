#pragma once

#include <cstdint>

#include "matchwin/match_geometry.h"

namespace zw {

// What a scroll bar, a key or the other match window asks of a window's scroll position.
// The codes keep the numbering that the bars and the mirrored requests share.
enum class ScrollCode : std::int16_t {
    LineUp = 0,  // up one row, or left one column
    LineDown = 1,
    PageUp = 2,  // up one page, or left
    PageDown = 3,
    ThumbPosition = 4,  // the thumb was let go at Thumb
    ThumbTrack = 5,     // the thumb is being dragged: only the thumb moves
    Top = 6,            // the first row, or the first column
    Bottom = 7,         // the largest position: the listing lies above the view
};

enum class ScrollAxis : std::int8_t { Horizontal, Vertical };

struct ScrollRequest {
    ScrollAxis Axis = ScrollAxis::Vertical;
    ScrollCode Code = ScrollCode::LineDown;
    std::int64_t Thumb = 0;  // ThumbPosition and ThumbTrack: the thumb's place on the bar
    bool operator==(const ScrollRequest&) const = default;
};

// A scroll bar spans at most ThumbSpan places; a longer range is scaled onto them, so the
// bar of a huge listing stays usable at any size.
inline constexpr std::int64_t ThumbSpan = 32767;

// The bar's largest place for a range.
std::int64_t BarMaximum(std::int64_t range);
// Where the thumb stands for a position, and the position a thumb place stands for.
std::int64_t ThumbOf(std::int64_t position, std::int64_t range);
std::int64_t PositionOfThumb(std::int64_t thumb, std::int64_t range);

// The position a request asks for on one axis, before clamping; equal to `position` when
// the request moves nothing (ThumbTrack, or a code outside the table).
std::int64_t ScrollTarget(const ScrollRequest& request, std::int64_t position, std::int64_t line,
                          std::int64_t page, std::int64_t range);

// Scrolls the geometry as the request asks. False when the position did not change.
bool ApplyScroll(MatchGeometry& geometry, const ScrollRequest& request);

// Cells to scroll while a drag holds the pointer at `pointer` (pixels from the client
// area's near edge) on an axis `extent` pixels long: 0 inside, otherwise toward the
// pointer by the larger of a line and the smaller of a page and a line per ten pixels of
// distance beyond the edge.
std::int64_t AutoScrollDelta(std::int64_t pointer, std::int64_t extent, std::int64_t line,
                             std::int64_t page);

}  // namespace zw
