#pragma once

#include <cstdint>
#include <vector>

#include "engine/listing.h"
#include "engine/listing_geometry.h"
#include "matchwin/listing_rows.h"

namespace zw {

// Bits of one pixel row of the overview strip.
enum OverviewMark : std::uint8_t {
    NoMark = 0,
    DeletedMark = 1,  // a deleted line of the Old file is on a row the pixel stands for
    AddedMark = 2,    // an added line of the New file is
};

// Maps a window's rows onto a strip `height` pixels tall: the whole listing scaled to fit.
// Pixel p stands for the rows [p * rows / height, (p + 1) * rows / height), so a row may
// cover several pixels and a pixel several rows.
struct OverviewScale {
    Row Rows = 0;
    std::int64_t Height = 0;

    // The first and last pixel that rows [first, last] touch, within the strip (Rows and
    // Height above 0).
    std::int64_t FirstPixel(Row first) const;
    std::int64_t LastPixel(Row last) const;
    // The row at the middle of pixel `pixel` (clamped into the strip), 0 for no rows.
    Row RowAt(std::int64_t pixel) const;
};

// The difference runs of one window over one listing and the marks they give each pixel
// row of its overview strip. Build walks the records once; the marks for a strip height
// cost one step per run, and are kept until the height or the listing changes. A padding
// row (no line of either file) gives no mark: it shows nothing in its window.
class OverviewMarks {
public:
    void Build(const Listing& listing, MatchSide side);

    Row Rows() const { return rows_; }
    // One entry per pixel row of a strip `height` pixels tall: OverviewMark bits.
    const std::vector<std::uint8_t>& PixelMarks(std::int64_t height);

private:
    // Rows [First, Last] of the window hold lines of the same mark.
    struct Run {
        Row First = 0;
        Row Last = 0;
        OverviewMark Mark = NoMark;
    };
    void AddRow(Row row, OverviewMark mark);

    std::vector<Run> runs_;
    Row rows_ = 0;
    std::vector<std::uint8_t> pixels_;
    std::int64_t pixelsHeight_ = -1;  // the height pixels_ was made for; -1: none yet
};

}  // namespace zw
