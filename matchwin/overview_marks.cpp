/*
 * Turns a listing into runs of deleted or added rows for one window, then into one mark byte per
 * pixel row of a strip of a given height. Build counts rows the way the window does, where records
 * that do not end their line share one row, and it drops the cached pixels. PixelMarks scales each
 * run onto pixels through OverviewScale and keeps the result until the height changes. Build must
 * therefore run before PixelMarks.
 */
#include "matchwin/overview_marks.h"

#include <algorithm>

namespace zw {
namespace {

OverviewMark MarkOf(const ListingRecord& record) {
    // A record with no line number in either file is padding and gives no mark, whatever its kind.
    // A Common record falls through and gives no mark either.
    if (record.OldNumber == NoLineNumber && record.NewNumber == NoLineNumber) return NoMark;
    switch (record.Kind) {
        case ListingKind::OldOnly:
            return DeletedMark;
        case ListingKind::NewOnly:
            return AddedMark;
        case ListingKind::Common:
            break;
    }
    return NoMark;
}

}  // namespace

std::int64_t OverviewScale::FirstPixel(Row first) const {
    // Floors first * Height / Rows. With 10 rows on 4 pixels, row 3 gives 12 / 10, so it starts at
    // pixel 1.
    return std::clamp<std::int64_t>(first * Height / Rows, 0, Height - 1);
}

// The last pixel whose span begins before row last + 1 ends.
std::int64_t OverviewScale::LastPixel(Row last) const {
    // Ceiling of (last + 1) * Height / Rows. With 10 rows on 4 pixels, row 3 gives (16 + 9) / 10 =
    // 2, so its last pixel is 1.
    const std::int64_t end = ((last + 1) * Height + Rows - 1) / Rows;
    return std::clamp<std::int64_t>(end - 1, 0, Height - 1);
}

Row OverviewScale::RowAt(std::int64_t pixel) const {
    if (Rows <= 0 || Height <= 0) return 0;
    pixel = std::clamp<std::int64_t>(pixel, 0, Height - 1);
    // Scales the pixel's midpoint. With 10 rows on 4 pixels, pixel 1 gives 3 * 10 / 8 = 3.
    return std::min<Row>(Rows - 1, (2 * pixel + 1) * Rows / (2 * Height));
}

void OverviewMarks::Build(const Listing& listing, MatchSide side) {
    runs_.clear();
    // The cached pixels were made from the old runs, so they must not be returned again.
    pixelsHeight_ = -1;
    Row rows = 0;          // rows begun so far, as ListingRows counts them
    bool rowOpen = false;  // the last shown record did not end its row
    for (std::size_t i = 0; i < listing.Size(); ++i) {
        const ListingRecord& record = listing.Line(i);
        if (!Shows(side, record.Kind)) continue;
        // A record opens a new row only after a shown record that ended its line, so a row
        // spanning several records is counted once. rows - 1 is that row's zero-based index.
        if (!rowOpen) ++rows;
        if (const OverviewMark mark = MarkOf(record)) AddRow(rows - 1, mark);
        rowOpen = (record.Flags & CompleteLine) == 0;
    }
    rows_ = rows;
}

void OverviewMarks::AddRow(Row row, OverviewMark mark) {
    // The last run grows when the mark matches and the row is the same or the next one. Adjacent
    // rows, and several records on one row, therefore share a run.
    if (!runs_.empty() && runs_.back().Mark == mark && runs_.back().Last + 1 >= row) {
        runs_.back().Last = row;
        return;
    }
    runs_.push_back({row, row, mark});
}

const std::vector<std::uint8_t>& OverviewMarks::PixelMarks(std::int64_t height) {
    if (height == pixelsHeight_) return pixels_;
    pixelsHeight_ = height;
    // A height of zero or less gives an empty vector, and that height is cached too.
    pixels_.assign(static_cast<std::size_t>(std::max<std::int64_t>(0, height)), NoMark);
    if (rows_ == 0 || height <= 0) return pixels_;
    const OverviewScale scale{rows_, height};
    for (const Run& run : runs_) {
        const std::int64_t last = scale.LastPixel(run.Last);
        for (std::int64_t p = scale.FirstPixel(run.First); p <= last; ++p) {
            // Marks are ORed because a pixel may stand for rows carrying both marks.
            pixels_[static_cast<std::size_t>(p)] |= run.Mark;
        }
    }
    return pixels_;
}

}  // namespace zw
