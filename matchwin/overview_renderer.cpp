/*
 * Paints an overview strip in two passes: the per-pixel-row marks as coloured bands, then an
 * outline of the rows in view on top of them. Marks are read one entry per pixel row from the
 * area's top. Entries beyond the area's height are ignored. The frame is placed through
 * OverviewScale, so it lines up with marks made for the same height.
 */
#include "matchwin/overview_renderer.h"

#include <QPainter>
#include <algorithm>

#include "engine/listing_device.h"
#include "matchwin/overview_marks.h"

namespace zw {
namespace {

QColor ColorOf(TextColor color) { return QColor(color.Red, color.Green, color.Blue); }

// Pixel rows [first, first + count) of `area` carrying `marks`.
void PaintBand(QPainter& painter, QRect area, int first, int count, std::uint8_t marks) {
    const int top = area.top() + first;
    if (marks == (DeletedMark | AddedMark)) {
        // The deleted half gets the floor of the width and the added half the rest. A width of 11
        // gives 5 and 6.
        const int half = area.width() / 2;
        painter.fillRect(QRect(area.left(), top, half, count), ColorOf(DeletedRed));
        painter.fillRect(QRect(area.left() + half, top, area.width() - half, count),
                         ColorOf(AddedGreen));
    } else if (marks != NoMark) {
        const TextColor color = marks == DeletedMark ? DeletedRed : AddedGreen;
        painter.fillRect(QRect(area.left(), top, area.width(), count), ColorOf(color));
    }
}

}  // namespace

void OverviewRenderer::Paint(QPainter& painter, QRect area, const OverviewPicture& picture) const {
    PaintMarks(painter, area, picture.Marks);
    PaintFrame(painter, area, picture);
}

// Runs of equal pixel rows go in one rectangle.
void OverviewRenderer::PaintMarks(QPainter& painter, QRect area,
                                  const std::vector<std::uint8_t>& marks) const {
    // Only pixel rows present in both the area and the vector are painted; a shorter vector leaves
    // the rest of the area as it was.
    const int height = std::min(area.height(), static_cast<int>(marks.size()));
    int first = 0;
    // p runs one past the last row so the final band is flushed at p == height. Marks 0,0,1,1,1
    // give the bands (0, 2) and (2, 3), and the first paints nothing.
    for (int p = 1; p <= height; ++p) {
        if (p < height &&
            marks[static_cast<std::size_t>(p)] == marks[static_cast<std::size_t>(first)])
            continue;
        PaintBand(painter, area, first, p - first, marks[static_cast<std::size_t>(first)]);
        first = p;
    }
}

void OverviewRenderer::PaintFrame(QPainter& painter, QRect area,
                                  const OverviewPicture& picture) const {
    // No frame is drawn for an empty listing, an area with no height, or a top row past the last
    // row.
    if (picture.Rows <= 0 || area.height() <= 0 || picture.Top >= picture.Rows) return;
    const OverviewScale scale{picture.Rows, area.height()};
    // At least one row is framed even when Visible is 0, and the frame stops at the listing's last
    // row. Top 8, Visible 5 and Rows 10 give rows 8 to 9.
    const Row last = std::min(picture.Rows, picture.Top + std::max<Row>(1, picture.Visible)) - 1;
    const int top = static_cast<int>(scale.FirstPixel(picture.Top));
    const int bottom = static_cast<int>(scale.LastPixel(last));
    painter.save();
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    // Width - 1 keeps the right edge of the one-pixel outline inside the area. Height bottom - top
    // puts its lower edge on pixel row bottom.
    painter.drawRect(QRect(area.left(), area.top() + top, area.width() - 1, bottom - top));
    painter.restore();
}

}  // namespace zw
