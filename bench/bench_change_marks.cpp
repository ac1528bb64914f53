// Times painting one screen with its within-line marks, at the top and at the bottom of
// listings whose differences are all changed lines: 1,000,000 rows of short blocks, one block
// of 1,000,000 changed pairs, and a listing with two 10 MB changed pairs (one differing in a
// word, one everywhere). "first" paints with empty caches, so it includes pairing the block
// in view and diffing its pairs; "again" paints with the marks cached. Run with
// QT_QPA_PLATFORM=offscreen.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <string>

#include "bench/best_time.h"
#include "common/session_state.h"
#include "engine/listing_geometry.h"
#include "engine/listing_marks.h"
#include "engine/listing_summary.h"
#include "matchwin/font_set.h"
#include "matchwin/listing_renderer.h"
#include "matchwin/listing_rows.h"

namespace {

using namespace zw;

// The row count ShortBlocks grows to and the number of pairs in OneBlock.
constexpr std::int64_t Rows1M = 1'000'000;

// Appends records in row order, counting Old and New line numbers and rows itself. Done moves the
// listing out, so the builder holds nothing useful afterwards.
class ListingBuilder {
public:
    explicit ListingBuilder(std::int64_t rowHeight) : rowHeight_(rowHeight) {}

    void Common(const std::string& text) {
        // A common line advances both line numbers and takes a row of its own.
        Add(ListingKind::Common, ++oldLine_, ++newLine_, row_++, text);
    }
    // A difference of changed pairs on shared rows, as the match pass lays it out for two
    // windows: the Old lines, then the New lines.
    void ChangedPairs(std::int64_t count, const std::function<std::string(std::int64_t)>& old,
                      const std::function<std::string(std::int64_t)>& added) {
        // The Old lines take rows row_ to row_ + count - 1 and the New lines the same rows, so
        // line i of each side sits side by side as a pair. Example: at row 10 with count 3, both
        // sides fill rows 10 to 12 and the next record starts at row 13.
        for (std::int64_t i = 0; i < count; ++i) {
            Add(ListingKind::OldOnly, ++oldLine_, 0, row_ + i, old(i));
        }
        for (std::int64_t i = 0; i < count; ++i) {
            Add(ListingKind::NewOnly, 0, ++newLine_, row_ + i, added(i));
        }
        row_ += count;
    }
    std::int64_t Rows() const { return row_; }
    Listing Done() {
        listing_.Widths.LongestLine = 80;
        listing_.LargestLineNumber = std::max(oldLine_, newLine_);
        return std::move(listing_);
    }

private:
    void Add(ListingKind kind, LineNumber oldNumber, LineNumber newNumber, std::int64_t row,
             const std::string& text) {
        ListingLine record;
        record.Kind = kind;
        record.Flags = CompleteLine;
        record.OldNumber = oldNumber;
        record.NewNumber = newNumber;
        // The pen position comes from the row and the font's row height, so records line up with
        // the rows the renderer paints.
        record.PenY = PenYOf(row, rowHeight_);
        record.Text = text;
        listing_.Store(record);
    }

    std::int64_t rowHeight_;
    Listing listing_;
    LineNumber oldLine_ = 0, newLine_ = 0;
    std::int64_t row_ = 0;
};

// Old and New statements differ in one word and, through the different moduli, mostly in the
// index: for i = 100 they read values[3] and weights[11], so every pair has within-line marks.
std::string OldStatement(std::int64_t i) {
    return " total += values[" + std::to_string(i % 97) + "] * scale; // running sum\n";
}
std::string NewStatement(std::int64_t i) {
    return " total += weights[" + std::to_string(i % 89) + "] * scale; // running sum\n";
}

// Blocks of 1 to 6 changed pairs, each after one common line.
Listing ShortBlocks(std::int64_t rowHeight) {
    ListingBuilder builder(rowHeight);
    // A fixed seed gives the same block sizes on every run, so figures compare across runs.
    std::mt19937 random(7);
    // Checked only between blocks, so the listing can pass 1,000,000 rows by up to 6 rows: one
    // common row plus up to six pairs.
    while (builder.Rows() < Rows1M) {
        builder.Common(" }\n");
        builder.ChangedPairs(std::uniform_int_distribution<int>(1, 6)(random), OldStatement,
                             NewStatement);
    }
    return builder.Done();
}

Listing OneBlock(std::int64_t rowHeight) {
    ListingBuilder builder(rowHeight);
    builder.ChangedPairs(Rows1M, OldStatement, NewStatement);
    return builder.Done();
}

// Two pairs of 10 MB lines, near the top and near the bottom of 2,000 rows.
Listing HugePairs(std::int64_t rowHeight) {
    // Each line of the first pair is a space, 5,000,000 x, a word and 5,000,000 x again, so the
    // pair differs only in red against blue.
    const std::string half(5'000'000, 'x');
    std::string unlike(10'000'000, 'y');
    // Every third character becomes x, so unlike differs from the all-x line at two of every three
    // positions.
    for (std::size_t i = 0; i < unlike.size(); i += 3) unlike[i] = 'x';
    ListingBuilder builder(rowHeight);
    const auto commons = [&](int count) {
        for (int i = 0; i < count; ++i) builder.Common(" unchanged\n");
    };
    // Rows 0 to 4 common, the first pair on row 5, 2,000 common rows, the second pair on row 2006
    // and five more common rows: 2,012 rows in all.
    commons(5);
    builder.ChangedPairs(
        1, [&](std::int64_t) { return " " + half + " red " + half + "\n"; },
        [&](std::int64_t) { return " " + half + " blue " + half + "\n"; });
    commons(2000);
    builder.ChangedPairs(
        1, [&](std::int64_t) { return " " + std::string(10'000'000, 'x') + "\n"; },
        [&](std::int64_t) { return " " + unlike + "\n"; });
    commons(5);
    return builder.Done();
}

void PaintFigures(const char* name, const Listing& listing, MatchSide side,
                  const Settings& settings, const FontSet& fonts, QImage& screen) {
    // Rows are built for one side, so each window is timed on its own layout of the same listing.
    ListingRows rows;
    rows.Build(listing, side);
    const ListingSummary summary = SummariseListing(listing);
    // Whole rows that fit the image; with 15-pixel rows, 750 / 15 = 50.
    const std::int64_t visible = screen.height() / fonts.RowHeight();
    ListingMarks marks;
    const auto paint = [&](std::int64_t topRow) {
        screen.fill(Qt::white);
        QPainter painter(&screen);
        // Each paint reads the same marks object, so a paint without Clear finds what the previous
        // paint left there.
        const MarkSource source{marks, summary};
        ListingRenderer(listing, rows, settings, side, &source)
            .Paint(painter, fonts, 0, topRow, screen.rect());
    };
    const auto figures = [&](std::int64_t topRow, double& first, double& again) {
        // Clearing before every paint makes each of the 5 runs pay for pairing and diffing again.
        first = BestMilliseconds(
            [&] {
                marks.Clear();
                paint(topRow);
            },
            5);
        // Without clearing, these 20 paints find the marks kept by the paints before them.
        again = BestMilliseconds([&] { paint(topRow); }, 20);
    };
    double topFirst = 0, topAgain = 0, bottomFirst = 0, bottomAgain = 0;
    figures(0, topFirst, topAgain);
    // Starting visible rows before the end puts the last row on the last whole screen row.
    figures(rows.Count() - visible, bottomFirst, bottomAgain);
    // The last figure is the larger of the bottom-to-top ratios for first and again paints; near 1
    // means the bottom of the listing costs no more than the top.
    std::printf(
        "%-34s %9lld rows  top: first %7.3f ms, again %7.3f ms  bottom: first %7.3f ms, "
        "again %7.3f ms  bottom/top %.2f\n",
        name, static_cast<long long>(rows.Count()), topFirst, topAgain, bottomFirst, bottomAgain,
        std::max(bottomFirst / topFirst, bottomAgain / topAgain));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    Settings settings;
    SessionState state;
    // Runs before FontSet is made from state.
    EnumFontsCallBack(state);
    QImage screen(1000, 750, QImage::Format_RGB32);
    const FontSet fonts(settings, state, &screen);
    // The listings are built with the row height the fonts paint with, so their pen positions
    // match the painted rows.
    const std::int64_t rowHeight = fonts.RowHeight();
    std::printf("paint one screen (%dx%d) with within-line marks\n", screen.width(),
                screen.height());
    // Each listing is built once and painted for the Old window and then the New window.
    const Listing shortBlocks = ShortBlocks(rowHeight);
    PaintFigures("short blocks, Old window", shortBlocks, MatchSide::Old, settings, fonts, screen);
    PaintFigures("short blocks, New window", shortBlocks, MatchSide::New, settings, fonts, screen);
    const Listing oneBlock = OneBlock(rowHeight);
    PaintFigures("one block of 1M pairs, Old window", oneBlock, MatchSide::Old, settings, fonts,
                 screen);
    PaintFigures("one block of 1M pairs, New window", oneBlock, MatchSide::New, settings, fonts,
                 screen);
    const Listing hugePairs = HugePairs(rowHeight);
    PaintFigures("10 MB pairs, Old window", hugePairs, MatchSide::Old, settings, fonts, screen);
    PaintFigures("10 MB pairs, New window", hugePairs, MatchSide::New, settings, fonts, screen);
    return 0;
}
