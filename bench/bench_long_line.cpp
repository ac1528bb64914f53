// Times painting one screen of a listing whose middle row is a 100 MB line, with the view
// scrolled to its first column, its middle and its last column: "from the start" counts the
// columns left of the view from the line's start at every paint, "checkpoints" counts them
// from the window's column checkpoints ("first" builds them, "again" finds them built).
// Run with QT_QPA_PLATFORM=offscreen.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "bench/best_time.h"
#include "common/session_state.h"
#include "engine/listing_geometry.h"
#include "matchwin/column_checkpoints.h"
#include "matchwin/display_text.h"
#include "matchwin/font_set.h"
#include "matchwin/listing_renderer.h"
#include "matchwin/listing_rows.h"

namespace {

using namespace zw;

// Ten common rows, a 100 MB line of ASCII with an accented letter every 1,000 characters,
// and ten common rows.
Listing LongLineListing(std::int64_t rowHeight) {
    Listing listing;
    std::string line = " ";
    while (line.size() < 100'000'000) line += std::string(999, 'x') + "\xC3\xA9";
    line += "\n";
    for (int row = 0; row < 21; ++row) {
        ListingLine record;
        record.Flags = CompleteLine;
        record.OldNumber = record.NewNumber = static_cast<LineNumber>(row + 1);
        record.PenY = PenYOf(row, rowHeight);
        record.Text = row == 10 ? line : " short line\n";
        listing.Adopt(std::move(record));
    }
    listing.LargestLineNumber = 21;
    return listing;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    Settings settings;
    SessionState state;
    EnumFontsCallBack(state);
    QImage screen(1000, 750, QImage::Format_RGB32);
    const FontSet fonts(settings, state, &screen);
    const Listing listing = LongLineListing(fonts.RowHeight());
    ListingRows rows;
    rows.Build(listing, MatchSide::Old);
    const std::int64_t columns =
        AdvanceColumns(listing.Line(10).Text, {}, std::int64_t{1} << 40).Column;
    const std::int64_t visible = screen.width() / fonts.CharWidth();
    ColumnCheckpoints checkpoints;
    const auto paint = [&](std::int64_t firstColumn, ColumnCheckpoints* kept) {
        screen.fill(Qt::white);
        QPainter painter(&screen);
        ListingRenderer(listing, rows, settings, MatchSide::Old, nullptr, kept)
            .Paint(painter, fonts, firstColumn, 0, screen.rect());
    };
    std::printf("paint one screen (%dx%d) of a listing with a %lld-column line\n", screen.width(),
                screen.height(), static_cast<long long>(columns));
    for (const auto& [name, column] :
         {std::pair{"first column", std::int64_t{0}}, std::pair{"middle", columns / 2},
          std::pair{"last column", columns - visible / 2}}) {
        const double fromStart = BestMilliseconds([&] { paint(column, nullptr); }, 3);
        const double first = BestMilliseconds(
            [&] {
                checkpoints.Clear();
                paint(column, &checkpoints);
            },
            3);
        const double again = BestMilliseconds([&] { paint(column, &checkpoints); }, 20);
        std::printf("%-13s from the start %9.3f ms  checkpoints: first %9.3f ms, again %7.3f ms\n",
                    name, fromStart, first, again);
    }
    return 0;
}
