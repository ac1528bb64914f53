#pragma once

#include <QRect>
#include <cstdint>

#include "engine/listing.h"
#include "engine/listing_marks.h"
#include "engine/settings.h"
#include "matchwin/column_checkpoints.h"
#include "matchwin/font_set.h"
#include "matchwin/listing_rows.h"

class QPainter;

namespace zw {

// Where a renderer finds the marks of the lines it draws: the window's cache, and the
// listing's summary, which tells where its differences are.
struct MarkSource {
    ListingMarks& Marks;
    const ListingSummary& Summary;
};

// Paints one window's view of the listing into any painter: the rows that meet the clip,
// each through the same ListingWriter that laid it out, in drawing mode. Line-number
// columns in black, common text in black, deleted text struck out in dark red, added text
// in dark green. With a mark source, the changed characters of paired lines are drawn on a
// light background and lines that stand for differing bytes get the marker; the marks of
// the lines in view are worked out as they are first drawn. With column checkpoints kept for
// the listing, the cost depends on the rows and columns in view, not on where they are.
class ListingRenderer {
public:
    ListingRenderer(const Listing& listing, const ListingRows& rows, const Settings& settings,
                    MatchSide side, const MarkSource* marks = nullptr,
                    ColumnCheckpoints* checkpoints = nullptr)
        : listing_(listing),
          rows_(rows),
          settings_(settings),
          side_(side),
          marks_(marks),
          checkpoints_(checkpoints) {}

    // Draws with (firstColumn, topRow) at the painter's origin; clip is in painter pixels.
    void Paint(QPainter& painter, const FontSet& fonts, std::int64_t firstColumn,
               std::int64_t topRow, QRect clip) const;

private:
    const Listing& listing_;
    const ListingRows& rows_;
    const Settings& settings_;
    MatchSide side_;
    const MarkSource* marks_;
    ColumnCheckpoints* checkpoints_;
};

}  // namespace zw
