/*
 * Implements the listing drawing device on a QPainter. It converts the 64-bit pen position to
 * painter coordinates by subtracting origin, and draws only the character columns that meet the
 * clip. DrawText and MarkText work out the visible columns the same way, from the font set's cell
 * width. Calling MarkText before DrawText for a row puts the fill under the text. DrawText moves
 * the pen on by the columns VisibleColumns reports, in whole cells.
 */
#include "matchwin/painter_device.h"

#include <QPainter>
#include <algorithm>

#include "matchwin/display_text.h"

namespace zw {

PainterDevice::PainterDevice(QPainter& painter, const FontSet& fonts, PenPosition origin,
                             QRect clip, ColumnCheckpoints* checkpoints)
    : painter_(painter), fonts_(fonts), origin_(origin), clip_(clip), checkpoints_(checkpoints) {
    // Each device starts in the normal font and black, whatever state the painter had before.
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
    const bool rowVisible = RowVisible(top);
    // Columns that touch the clip; a partly covered one at either edge is drawn whole.
    const std::int64_t first =
        rowVisible ? std::max<std::int64_t>(0, (clip_.left() - left) / cell) : 0;
    // first rounds down and last rounds up. With cell 8, text at painter x 0 and a clip from 20 to
    // 59, first is 2 and last is (60 + 7) / 8 = 8, so columns 2 to 7 are drawn. A row outside the
    // clip gets an empty range.
    const std::int64_t last = rowVisible ? (clip_.right() + 1 - left + cell - 1) / cell : 0;
    // With checkpoints, the search for column first begins at the nearest recorded position before
    // it rather than at a default TextPosition.
    const TextPosition from =
        checkpoints_ != nullptr ? checkpoints_->Before(text, first) : TextPosition{};
    const VisibleText shown =
        VisibleColumns(text, first, std::max<std::int64_t>(0, last - first), from);
    if (!shown.Characters.isEmpty()) {
        // The text is placed at its first visible column, with the baseline one font ascent below
        // the row's top.
        painter_.drawText(
            QPoint(static_cast<int>(left + first * cell), static_cast<int>(top + fonts_.Ascent())),
            shown.Characters);
    }
    // The pen advances in whole cells rather than by glyph widths, so rows drawn in different
    // fonts stay aligned in columns.
    pen_.X += shown.Columns * cell;
}

bool PainterDevice::RowVisible(std::int64_t top) const {
    // Checks whether the row's pixels [top, top + RowHeight) overlap the clip's rows. The + 1 is
    // needed because QRect's bottom is inclusive.
    return top < clip_.bottom() + 1 && top + fonts_.RowHeight() > clip_.top();
}

// Only the spans that meet the clip are filled, so a line with many changes costs the
// changes in view.
void PainterDevice::MarkText(const TextMarks& marks) {
    const std::int64_t cell = fonts_.CharWidth();
    const std::int64_t left = pen_.X - origin_.X;
    const std::int64_t top = pen_.Y - origin_.Y;
    if (!RowVisible(top)) return;
    // This is the same column range as DrawText but not clamped at 0. A negative first column
    // still works, because each fill is cut to the span's own start.
    const std::int64_t firstColumn = (clip_.left() - left) / cell;
    const std::int64_t lastColumn = (clip_.right() + 1 - left + cell - 1) / cell;
    const QColor background(marks.Background.Red, marks.Background.Green, marks.Background.Blue);
    // Relies on Changed being sorted by End. upper_bound finds the first span ending after
    // firstColumn, which is the first span that can reach into view.
    auto span =
        std::upper_bound(marks.Changed.begin(), marks.Changed.end(), firstColumn,
                         [](std::int64_t column, const CharSpan& s) { return column < s.End; });
    // The loop stops at the first span that starts past the last visible column. Each fill is cut
    // to the visible columns.
    for (; span != marks.Changed.end() && span->Start <= lastColumn; ++span) {
        const std::int64_t from = std::max(span->Start, firstColumn);
        const std::int64_t to = std::min(span->End, lastColumn + 1);
        painter_.fillRect(
            QRect(static_cast<int>(left + from * cell), static_cast<int>(top),
                  static_cast<int>((to - from) * cell), static_cast<int>(fonts_.RowHeight())),
            background);
    }
    // The marker is drawn whenever the row is visible, whether or not any changed span was in
    // view.
    if (marks.Marker) DrawMarker(left, top);
}

// A small diamond in the text's leading blank.
void PainterDevice::DrawMarker(std::int64_t left, std::int64_t top) {
    const int cell = static_cast<int>(fonts_.CharWidth());
    // The diamond is two pixels narrower than a cell, but at least 4 pixels. It is centred in the
    // row's first cell, at x left.
    const int size = std::max(4, cell - 2);
    const int x = static_cast<int>(left) + (cell - size) / 2;
    const int y = static_cast<int>(top + fonts_.RowHeight() / 2) - size / 2;
    const QPoint diamond[] = {
        {x + size / 2, y}, {x + size, y + size / 2}, {x + size / 2, y + size}, {x, y + size / 2}};
    // Saving and restoring keeps the antialiasing, empty pen and blue brush from affecting the
    // text drawn afterwards.
    painter_.save();
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(QColor(40, 90, 200));
    painter_.drawPolygon(diamond, 4);
    painter_.restore();
}

}  // namespace zw
