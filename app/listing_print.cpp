/*
 * Prints a comparison listing on a paged device. PrintListing measures a PageGrid from the
 * device's fonts, and LayOutRows cuts each printed record into one row per page-width slice of its
 * text. It then paints the pages. Each page gets a header and rule from PaintHeader, and PaintRow
 * draws one row's number columns and coloured text at fixed character cells. Rows start two row
 * heights down, below the header.
 */
#include "app/listing_print.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/listing_geometry.h"
#include "matchwin/display_text.h"
#include "matchwin/font_set.h"

namespace zw {
namespace {

// U+21AA, a hooked arrow, begins each row that continues the line above.
const QChar ContinuationMark(0x21AA);

// One printed row: a piece of a record's text.
struct PrintedRow {
    std::size_t Record = 0;
    // Example: with TextChars 80, a record 170 columns wide gives rows starting at 0, 80 and 160.
    std::int64_t FirstColumn = 0;  // the first column of the text shown
};

// The page in device pixels and the character cell of the listing font.
struct PageGrid {
    std::int64_t Width = 0;
    std::int64_t Height = 0;
    std::int64_t CharWidth = 1;
    std::int64_t RowHeight = 1;
    std::int64_t NumberChars = 0;  // characters of the number columns
    std::int64_t TextChars = 1;    // columns of text on a row, after the mark column
    std::int64_t RowsPerPage = 1;  // listing rows below the header
};

// The text a row shows of a record: as the window shows it, without the leading blank and
// the line end. A separator row shows its bars.
std::string_view RowText(const PrintJob& job, const ListingRecord& record) {
    std::string_view text = TextFor(job.Side, record);
    if (text.ends_with('\n')) text.remove_suffix(1);
    // The leading blank is dropped only from rows that carry a number; rows with neither number
    // keep their text whole.
    const bool numbered = record.OldNumber != NoLineNumber || record.NewNumber != NoLineNumber;
    if (numbered && text.starts_with(' ')) text.remove_prefix(1);
    return text;
}

bool Printed(const PrintJob& job, const ListingRecord& record) {
    // A non-Common record with neither number is left out; a Common record is printed even without
    // numbers.
    const bool padding = record.Kind != ListingKind::Common && record.OldNumber == NoLineNumber &&
                         record.NewNumber == NoLineNumber;
    return !padding && Shows(job.Side, record.Kind);
}

std::vector<PrintedRow> LayOutRows(const PrintJob& job, const PageGrid& grid) {
    std::vector<PrintedRow> rows;
    const Listing& records = job.Source;
    for (std::size_t i = 0; i < records.Size(); ++i) {
        if (!Printed(job, records.Line(i))) continue;
        const std::string_view text = RowText(job, records.Line(i));
        // The limit of 2^40 columns is only there so the whole text is measured.
        const std::int64_t columns = VisibleColumns(text, 0, std::int64_t{1} << 40).Columns;
        // The first == 0 test gives an empty line one row of its own; otherwise the loop steps by
        // TextChars until the width is covered.
        for (std::int64_t first = 0; first == 0 || first < columns; first += grid.TextChars) {
            rows.push_back({i, first});
        }
    }
    return rows;
}

PageGrid MeasureGrid(const QPagedPaintDevice& device, const FontSet& fonts, const PrintJob& job) {
    PageGrid grid;
    grid.Width = device.width();
    grid.Height = device.height();
    grid.CharWidth = std::max<std::int64_t>(1, fonts.CharWidth());
    grid.RowHeight = std::max<std::int64_t>(1, fonts.RowHeight());
    const auto column = static_cast<std::int64_t>(NumberColumnWidth(job.Source.LargestLineNumber));
    // The composite side prints both the Old and the New number columns.
    grid.NumberChars = job.Side == MatchSide::Composite ? 2 * column : column;
    // The 2 is the mark column: two blanks or the mark and a blank. Example: 120 characters
    // across, minus 10 number characters, leaves 108; never fewer than 8.
    grid.TextChars = std::max<std::int64_t>(8, grid.Width / grid.CharWidth - grid.NumberChars - 2);
    // Two rows go to the header and the rule beneath it.
    grid.RowsPerPage = std::max<std::int64_t>(1, grid.Height / grid.RowHeight - 2);
    return grid;
}

QString NumberColumn(LineNumber number, std::size_t width) {
    const QString text = number == NoLineNumber ? QString() : QString::number(number);
    return text.rightJustified(static_cast<qsizetype>(width));
}

void PaintHeader(QPainter& painter, const PageGrid& grid, const PrintJob& job, int page,
                 int pages) {
    painter.setPen(Qt::black);
    const QString pageText = QStringLiteral("Page %1 of %2").arg(page).arg(pages);
    const QRect line(0, 0, static_cast<int>(grid.Width), static_cast<int>(grid.RowHeight));
    const QString names = QStringLiteral("Old: %1   New: %2").arg(job.OldName, job.NewName);
    // The names are elided in the middle to leave the page text's width plus three characters
    // clear.
    const int room = static_cast<int>(grid.Width - (pageText.size() + 3) * grid.CharWidth);
    painter.drawText(line, Qt::AlignLeft,
                     painter.fontMetrics().elidedText(names, Qt::ElideMiddle, room));
    painter.drawText(line, Qt::AlignRight, pageText);
    // The rule sits a third of a row below the header line.
    const int under = static_cast<int>(grid.RowHeight + grid.RowHeight / 3);
    painter.drawLine(0, under, static_cast<int>(grid.Width), under);
}

QString Numbers(const PrintJob& job, const ListingRecord& record, const PrintedRow& row) {
    const std::size_t width = NumberColumnWidth(job.Source.LargestLineNumber);
    const bool first = row.FirstColumn == 0;
    QString numbers;
    // The Old column is printed except on the New side and the New column except on the Old side.
    // Continuation rows pass 0 instead of the record's numbers.
    if (job.Side != MatchSide::New) numbers += NumberColumn(first ? record.OldNumber : 0, width);
    if (job.Side != MatchSide::Old) numbers += NumberColumn(first ? record.NewNumber : 0, width);
    return numbers + (first ? QStringLiteral("  ") : QString(ContinuationMark) + u' ');
}

void PaintRow(QPainter& painter, const FontSet& fonts, const PageGrid& grid, const PrintJob& job,
              const PrintedRow& row, std::int64_t y) {
    const ListingRecord& record = job.Source.Line(row.Record);
    painter.setFont(fonts.NormalFont);
    painter.setPen(Qt::black);
    const int baseline = static_cast<int>(y + fonts.Ascent());
    painter.drawText(0, baseline, Numbers(job, record, row));
    QFont font = fonts.NormalFont;
    QColor color = Qt::black;
    if (record.Kind == ListingKind::OldOnly) {
        font = fonts.DeletedFont;
        color = QColor(DeletedRed.Red, DeletedRed.Green, DeletedRed.Blue);
    } else if (record.Kind == ListingKind::NewOnly) {
        font = fonts.AddedFont;
        // Added text is made bold and underlined on top of AddedFont, so it stands out without
        // colour.
        font.setWeight(QFont::Bold);
        font.setUnderline(true);
        color = QColor(AddedGreen.Red, AddedGreen.Green, AddedGreen.Blue);
    }
    painter.setFont(font);
    painter.setPen(color);
    // Only the slice starting at this row's FirstColumn is drawn, at most TextChars columns.
    const VisibleText text = VisibleColumns(RowText(job, record), row.FirstColumn, grid.TextChars);
    // Text starts after the number characters and the two-character mark column.
    painter.drawText(static_cast<int>((grid.NumberChars + 2) * grid.CharWidth), baseline,
                     text.Characters);
}

}  // namespace

int PrintListing(QPagedPaintDevice& device, const PrintJob& job) {
    const FontSet fonts(job.Options, job.State, &device);
    const PageGrid grid = MeasureGrid(device, fonts, job);
    const std::vector<PrintedRow> rows = LayOutRows(job, grid);
    const auto perPage = static_cast<std::size_t>(grid.RowsPerPage);
    // Ceiling division, at least 1, so an empty listing still prints one page with a header.
    // Example: 250 rows at 60 per page gives 5 pages.
    const int pages =
        static_cast<int>(std::max<std::size_t>(1, (rows.size() + perPage - 1) / perPage));
    QPainter painter(&device);
    for (int page = 0; page < pages; ++page) {
        // The device already has a first page, so a new page is started only before the later
        // ones.
        if (page > 0) device.newPage();
        painter.setFont(fonts.NormalFont);
        PaintHeader(painter, grid, job, page + 1, pages);
        const std::size_t first = static_cast<std::size_t>(page) * perPage;
        for (std::size_t i = first; i < std::min(rows.size(), first + perPage); ++i) {
            // The +2 puts the page's first row just below the header and its rule.
            const std::int64_t y = (static_cast<std::int64_t>(i - first) + 2) * grid.RowHeight;
            PaintRow(painter, fonts, grid, job, rows[i], y);
        }
    }
    return pages;
}

}  // namespace zw
