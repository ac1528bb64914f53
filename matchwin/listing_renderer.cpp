/*
 * Paints the rows of one window that meet a clip rectangle. RowsInClip turns the clip into a span
 * of window rows, and ListingRows gives the first record of the span's first row. From there the
 * records are fed in listing order to a ListingWriter that draws through a PainterDevice, until
 * the span's last row is done.
 */
#include "matchwin/listing_renderer.h"

#include <QPainter>
#include <algorithm>

#include "engine/listing_geometry.h"
#include "engine/listing_writer.h"
#include "matchwin/painter_device.h"

namespace zw {
namespace {

// The window's rows [first, last] that meet the clip, within the listing.
struct RowSpan {
    std::int64_t First = 0;
    std::int64_t Last = -1;
};

RowSpan RowsInClip(std::int64_t topRow, std::int64_t rowHeight, QRect clip, std::int64_t rows) {
    RowSpan span;
    // Clip edges above the view count as 0, and integer division turns a pixel into a row offset:
    // with clip top 40, rowHeight 15 and topRow 100, the first row is 102.
    span.First = std::max<std::int64_t>(0, topRow + std::max(0, clip.top()) / rowHeight);
    span.Last = std::min<std::int64_t>(rows - 1, topRow + std::max(0, clip.bottom()) / rowHeight);
    return span;
}

}  // namespace

void ListingRenderer::Paint(QPainter& painter, const FontSet& fonts, std::int64_t firstColumn,
                            std::int64_t topRow, QRect clip) const {
    // An index built over an earlier listing would point at the wrong records, so nothing is drawn
    // until it is rebuilt.
    if (!rows_.BuiltFor(listing_)) return;
    const std::int64_t rowHeight = fonts.RowHeight();
    const RowSpan span = RowsInClip(topRow, rowHeight, clip, rows_.Count());
    if (span.First > span.Last) return;

    PainterDevice device(painter, fonts, {firstColumn * fonts.CharWidth(), topRow * rowHeight},
                         clip, checkpoints_);
    ListingWidths widths;  // drawing must not change the listing's own widths
    ListingWriter writer(settings_, device, widths);
    writer.StartListing(listing_.LargestLineNumber);
    device.MoveTo({ListingLeft, span.First * rowHeight});

    const bool composite = side_ == MatchSide::Composite;
    std::int64_t row = span.First;
    for (std::size_t i = rows_.FirstRecord(span.First); i < listing_.Size() && row <= span.Last;
         ++i) {
        const ListingRecord& record = listing_.Line(i);
        if (!Shows(side_, record.Kind)) continue;
        const LineNumber oldNumber = side_ == MatchSide::New ? NoLineNumber : record.OldNumber;
        const LineNumber newNumber = side_ == MatchSide::Old ? NoLineNumber : record.NewNumber;
        // Marks are looked up only for lines that are not Common or that carry two texts; every
        // other line is drawn without marks.
        const bool marked = marks_ != nullptr &&
                            (record.Kind != ListingKind::Common || (record.Flags & TwoTexts) != 0);
        writer.PutListingLine(
            record.Kind, oldNumber, newNumber, composite,
            ListingText::Literal(TextFor(side_, record)),
            marked ? &marks_->Marks.MarksOf(listing_, marks_->Summary, i) : nullptr);
        // A record without CompleteLine shares its row with the next shown record, so the row
        // counter waits for the one that ends the row.
        if ((record.Flags & CompleteLine) != 0) ++row;
    }
}

}  // namespace zw
