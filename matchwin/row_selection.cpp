/*
 * Implements the extend and select-all steps of a row selection. It paints a selection as a single
 * filled band covering the selected rows that meet the clip.
 */
#include "matchwin/row_selection.h"

#include <QPainter>
#include <algorithm>

namespace zw {

void RowSelection::ExtendTo(Row row) {
    // With no anchor, extending starts a new selection at row.
    if (Empty()) Anchor = row;
    Active = row;
}

void RowSelection::SelectAll(Row count) {
    if (count <= 0) {
        Clear();
        return;
    }
    Anchor = 0;
    Active = count - 1;
}

void PaintSelection(QPainter& painter, const RowSelection& selection, Row topRow, Pixel rowHeight,
                    QRect clip, const QColor& color) {
    if (selection.Empty() || rowHeight <= 0) return;
    // Clip pixel rows become listing rows counted from topRow. Negative clip edges count as 0.
    const Row firstInClip = topRow + std::max(0, clip.top()) / rowHeight;
    const Row lastInClip = topRow + std::max(0, clip.bottom()) / rowHeight;
    const Row first = std::max(selection.First(), firstInClip);
    const Row last = std::min(selection.Last(), lastInClip);
    if (first > last) return;
    // With topRow 10, rowHeight 16 and rows 12 to 13 selected, the band starts at pixel 32 and is
    // 32 pixels tall.
    const Pixel top = (first - topRow) * rowHeight;
    const Pixel height = (last - first + 1) * rowHeight;
    painter.fillRect(
        QRect(clip.left(), static_cast<int>(top), clip.width(), static_cast<int>(height)), color);
}

}  // namespace zw
