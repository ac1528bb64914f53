#pragma once

#include <QRect>
#include <cstdint>
#include <vector>

#include "engine/listing_geometry.h"

class QPainter;

namespace zw {

// What the overview strip shows: the marks of each pixel row (OverviewMarks::PixelMarks)
// and the rows in view, framed.
struct OverviewPicture {
    const std::vector<std::uint8_t>& Marks;
    Row Rows = 0;     // rows of the window's listing
    Row Top = 0;      // the top row in view
    Row Visible = 0;  // rows the window has room for
};

// Paints the strip into `area` of any painter: the marks as dark red (deleted) and dark
// green (added) bars across the strip, split in two halves where a pixel row has both, and
// the rows in view as a rectangle outline. Nothing is framed when the listing is empty.
class OverviewRenderer {
public:
    void Paint(QPainter& painter, QRect area, const OverviewPicture& picture) const;

private:
    void PaintMarks(QPainter& painter, QRect area, const std::vector<std::uint8_t>& marks) const;
    void PaintFrame(QPainter& painter, QRect area, const OverviewPicture& picture) const;
};

}  // namespace zw
