#include "matchwin/painter_device.h"

#include <QPainter>
#include <algorithm>

#include "matchwin/display_text.h"

namespace zw {

PainterDevice::PainterDevice(QPainter& painter, const FontSet& fonts, PenPosition origin,
                             QRect clip)
    : painter_(painter), fonts_(fonts), origin_(origin), clip_(clip) {
    painter_.setFont(fonts_.NormalFont);
    painter_.setPen(Qt::black);
}

void PainterDevice::SelectFont(ListingFont font) { painter_.setFont(fonts_.Font(font)); }

void PainterDevice::SetTextColor(TextColor color) {
    painter_.setPen(QColor(color.Red, color.Green, color.Blue));
}

void PainterDevice::DrawText(std::string_view text) {
    const std::int64_t cell = fonts_.CharWidth();
    const std::int64_t left = pen_.X - origin_.X;  // painter x of the text's first column
    const std::int64_t top = pen_.Y - origin_.Y;
    const bool rowVisible = top < clip_.bottom() + 1 && top + fonts_.RowHeight() > clip_.top();
    // Columns that touch the clip; a partly covered one at either edge is drawn whole.
    const std::int64_t first =
        rowVisible ? std::max<std::int64_t>(0, (clip_.left() - left) / cell) : 0;
    const std::int64_t last = rowVisible ? (clip_.right() + 1 - left + cell - 1) / cell : 0;
    const VisibleText shown = VisibleColumns(text, first, std::max<std::int64_t>(0, last - first));
    if (!shown.Characters.isEmpty()) {
        painter_.drawText(
            QPoint(static_cast<int>(left + first * cell), static_cast<int>(top + fonts_.Ascent())),
            shown.Characters);
    }
    pen_.X += shown.Columns * cell;
}

}  // namespace zw
