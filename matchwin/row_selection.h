#pragma once

#include <QColor>
#include <QRect>

#include "engine/listing_geometry.h"

class QPainter;

namespace zw {

// The whole rows selected in a match window: from the row the selection was started on
// (the anchor) to the row it was last extended to, in either order. It holds rows, not
// records, so scrolling leaves it alone and the other window of a comparison, whose rows
// are the same, can show the same selection.
class RowSelection {
public:
    bool Empty() const { return Anchor < 0; }
    Row First() const { return Anchor < Active ? Anchor : Active; }
    Row Last() const { return Anchor < Active ? Active : Anchor; }
    bool Contains(Row row) const { return !Empty() && First() <= row && row <= Last(); }

    void Clear() { Anchor = Active = -1; }
    // Selects row alone and makes it the anchor.
    void Start(Row row) { Anchor = Active = row; }
    // Selects from the anchor to row; with no anchor, row alone.
    void ExtendTo(Row row);
    // Selects rows 0 to count - 1, or nothing when count is 0.
    void SelectAll(Row count);

    bool operator==(const RowSelection&) const = default;

private:
    Row Anchor = -1;
    Row Active = -1;
};

// Fills the selected rows that meet clip with color, across the painter's whole width, for
// a view whose top row is topRow; the text is drawn over it afterwards.
void PaintSelection(QPainter& painter, const RowSelection& selection, Row topRow, Pixel rowHeight,
                    QRect clip, const QColor& color);

}  // namespace zw
