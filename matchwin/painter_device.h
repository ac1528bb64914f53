#pragma once

#include <QRect>
#include <cstdint>

#include "engine/listing_device.h"
#include "matchwin/column_checkpoints.h"
#include "matchwin/font_set.h"

class QPainter;

namespace zw {

// Draws listing text through a QPainter. The pen is in listing coordinates (64-bit, so a
// listing of any height fits); `origin` is the listing point at the painter's (0, 0), and
// only the character columns that fall inside `clip` (painter coordinates) are drawn. Every
// character advances the pen by one cell of NormalFont, so a row's pixel width follows its
// character count whatever the font, and rows stay one NormalFont row apart. With
// checkpoints, a text's first column in view is found from the nearest checkpoint before it.
class PainterDevice final : public ListingDevice {
public:
    PainterDevice(QPainter& painter, const FontSet& fonts, PenPosition origin, QRect clip,
                  ColumnCheckpoints* checkpoints = nullptr);

    PenPosition Pen() const override { return pen_; }
    void MoveTo(PenPosition pen) override { pen_ = pen; }
    void SelectFont(ListingFont font) override;
    void SetTextColor(TextColor color) override;
    void DrawText(std::string_view text) override;
    // Fills the changed characters' cells and draws the marker, under the text to come.
    void MarkText(const TextMarks& marks) override;
    std::int64_t BlankHeight() const override { return fonts_.RowHeight(); }

private:
    bool RowVisible(std::int64_t top) const;
    void DrawMarker(std::int64_t left, std::int64_t top);

    QPainter& painter_;
    const FontSet& fonts_;
    PenPosition origin_;
    QRect clip_;
    ColumnCheckpoints* checkpoints_;
    PenPosition pen_;
};

}  // namespace zw
