#pragma once

#include <cstdint>

namespace zw {

// The scroll state of a match window, in character cells: the unit sizes, the position
// (the top row and the first column shown), the ranges and the steps. It knows nothing of
// widgets, so it is tested on its own; the window mirrors it into its scroll bars.
// Positions run from 0 to the range inclusive: at the largest vertical position the last
// row lies just above the view.
class MatchGeometry {
public:
    std::int64_t XUnit = 8;     // pixel width of a column
    std::int64_t YUnit = 15;    // pixel height of a row
    std::int64_t XPos = 0;      // first column shown
    std::int64_t YPos = 0;      // top row shown
    std::int64_t XRange = 100;  // widest row, in columns
    std::int64_t YRange = 50;   // rows of the listing in this window
    std::int64_t XLine = 1;
    std::int64_t YLine = 1;
    std::int64_t XPage = 1;  // a page is the client area less one cell
    std::int64_t YPage = 1;
    bool RangeSet = false;  // the ranges were derived from the laid-out listing

    // Keeps the position within the new ranges.
    void SetRange(std::int64_t xRange, std::int64_t yRange);
    // Moves to (x, y), each clamped into 0..range. False when nothing moved.
    bool ScrollTo(std::int64_t x, std::int64_t y);
    // Page steps for a client area of this many pixels; an empty area changes nothing.
    void SetPageSteps(std::int64_t clientWidth, std::int64_t clientHeight);

    // Takes the cell size of the listing font and the ranges of a listing `bottom` pixels
    // tall and `longestLine` columns wide. After a resize (rescrollPending, which it
    // clears) it returns to the first column and keeps the top row at the same proportion
    // of the listing.
    void ComputeRange(std::int64_t xUnit, std::int64_t yUnit, std::int64_t bottom,
                      std::int64_t longestLine, bool& rescrollPending);
};

}  // namespace zw
