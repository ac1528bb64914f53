// Times painting one screen of a 1,000,000-row listing at its top and at its bottom, and
// each navigation command from the top, the middle and the bottom, and prints the figures.
// Run with QT_QPA_PLATFORM=offscreen.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include "bench/best_time.h"
#include "common/session_state.h"
#include "engine/listing_geometry.h"
#include "matchwin/font_set.h"
#include "matchwin/listing_navigator.h"
#include "matchwin/listing_renderer.h"
#include "matchwin/listing_rows.h"

namespace {

using namespace zw;
using Clock = std::chrono::steady_clock;

constexpr std::int64_t ListingRows1M = 1'000'000;

// Every record has the same text, ending in CR LF, so the figures depend on kinds and positions
// rather than on line content.
void Add(Listing& listing, ListingKind kind, LineNumber oldNumber, LineNumber newNumber,
         std::int64_t row, std::int64_t rowHeight) {
    ListingLine record;
    record.Kind = kind;
    record.Flags = CompleteLine;
    record.OldNumber = oldNumber;
    record.NewNumber = newNumber;
    record.PenY = PenYOf(row, rowHeight);
    record.Text = " for (std::size_t i = 0; i < count; ++i) total += values[i];\r\n";
    listing.Store(record);
}

// A two-window listing as the match pass lays it out: runs of 5 to 40 common lines, then a
// difference of 0 to 6 deleted and 0 to 6 added lines on shared rows, the shorter side
// padded with empty rows.
Listing MakeListing(std::int64_t rowHeight) {
    Listing listing;
    std::mt19937 random(7);
    LineNumber oldLine = 0, newLine = 0;
    std::int64_t row = 0;
    while (row < ListingRows1M) {
        const int run = std::uniform_int_distribution<int>(5, 40)(random);
        // A run stops early at 1,000,000 rows, but the difference after it is still added, so the
        // listing can end up to six rows past that.
        for (int i = 0; i < run && row < ListingRows1M; ++i, ++row) {
            Add(listing, ListingKind::Common, ++oldLine, ++newLine, row, rowHeight);
        }
        const int deleted = std::uniform_int_distribution<int>(0, 6)(random);
        // When no line is deleted, at least one is added, so every difference holds at least one
        // line.
        const int added = std::uniform_int_distribution<int>(deleted == 0 ? 1 : 0, 6)(random);
        const int height = std::max(deleted, added);
        for (int i = 0; i < height; ++i) {
            // Old records fill all height rows; rows past the deleted count get line number 0 as
            // padding. Example: 2 deleted and 5 added gives height 5, two numbered Old rows and
            // three padding rows, against five numbered New rows.
            Add(listing, ListingKind::OldOnly, i < deleted ? ++oldLine : 0, 0, row + i, rowHeight);
        }
        for (int i = 0; i < height; ++i) {
            Add(listing, ListingKind::NewOnly, 0, i < added ? ++newLine : 0, row + i, rowHeight);
        }
        // Old and New share the rows, so the row count grows by height, not by deleted plus added.
        row += height;
    }
    listing.Widths.LongestLine = 70;
    listing.LargestLineNumber = std::max(oldLine, newLine);
    return listing;
}

void PaintFigures(const Listing& listing, const Settings& settings, const FontSet& fonts,
                  QImage& screen) {
    ListingRows rows;
    // The index is left built by the last of the timed runs, ready for the paints below.
    const double build = BestMilliseconds([&] { rows.Build(listing, MatchSide::Old); }, 3);
    const std::int64_t visible = screen.height() / fonts.RowHeight();
    const auto paintAt = [&](std::int64_t topRow) {
        return BestMilliseconds([&] {
            screen.fill(Qt::white);
            QPainter painter(&screen);
            ListingRenderer(listing, rows, settings, MatchSide::Old)
                .Paint(painter, fonts, 0, topRow, screen.rect());
        });
    };
    const double top = paintAt(0);
    // The top row that puts the last row on the last whole screen row.
    const double bottom = paintAt(rows.Count() - visible);
    std::printf("rows of the Old window: %lld, row index built in %.2f ms\n",
                static_cast<long long>(rows.Count()), build);
    // A ratio near 1 means painting at the bottom costs no more than at the top.
    std::printf("paint one screen (%dx%d, %lld rows): top %.3f ms, bottom %.3f ms, ratio %.2f\n",
                screen.width(), screen.height(), static_cast<long long>(visible), top, bottom,
                bottom / top);
}

void NavigationFigures(const Listing& listing, std::int64_t rowHeight) {
    // Rows of the whole listing, taken from the last record's pen position plus one.
    const std::int64_t rows = RowOf(listing.Last().PenY, rowHeight) + 1;
    for (MatchSide side : {MatchSide::Old, MatchSide::New}) {
        ListingNavigator navigator;
        // The first Find on a new navigator is timed once and includes building its tables; later
        // calls on the same navigator reuse them.
        const double build = BestMilliseconds(
            [&] { navigator.Find(listing, side, NavigationCommand::NextDifference, 0, rowHeight); },
            1);
        std::printf("%s window: navigation tables built in %.2f ms\n",
                    side == MatchSide::Old ? "Old" : "New", build);
        const struct {
            const char* Name;
            NavigationCommand Command;
        } commands[] = {{"Next Difference", NavigationCommand::NextDifference},
                        {"Next Match", NavigationCommand::NextMatch},
                        {"Prev Difference", NavigationCommand::PrevDifference},
                        {"Prev Match", NavigationCommand::PrevMatch}};
        for (const auto& command : commands) {
            std::printf("  %-16s", command.Name);
            // Each command starts from the first row, the middle row and the last row.
            for (std::int64_t top : {std::int64_t{0}, rows / 2, rows - 1}) {
                const double ms = BestMilliseconds(
                    [&] { navigator.Find(listing, side, command.Command, top, rowHeight); });
                std::printf("  from row %7lld: %.4f ms", static_cast<long long>(top), ms);
            }
            std::printf("\n");
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    Settings settings;
    SessionState state;
    EnumFontsCallBack(state);
    QImage screen(1000, 750, QImage::Format_RGB32);
    const FontSet fonts(settings, state, &screen);

    // The time printed covers generating every record of the listing.
    const auto start = Clock::now();
    const Listing listing = MakeListing(fonts.RowHeight());
    std::printf("listing of %zu records built in %.0f ms (row height %lld px)\n", listing.Size(),
                std::chrono::duration<double, std::milli>(Clock::now() - start).count(),
                static_cast<long long>(fonts.RowHeight()));
    PaintFigures(listing, settings, fonts, screen);
    // Navigation is given the same row height the listing's pen positions were computed with.
    NavigationFigures(listing, fonts.RowHeight());
    return 0;
}
