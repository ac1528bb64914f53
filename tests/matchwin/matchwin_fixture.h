#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <string>

#include "common/session_state.h"
#include "engine/engine.h"
#include "matchwin/listing_renderer.h"
#include "matchwin/match_window.h"
#include "tests/engine/engine_fixture.h"

namespace zw::test {

// Two files on disk, opened and keyed: everything a match window's set-up needs.
class OpenComparison {
public:
    OpenComparison(const std::string& oldBytes, const std::string& newBytes,
                   const Settings& options = {}) {
        Options = options;  // after the engine, which puts the comparison options to defaults
        OldPath = Files.Write("old.txt", oldBytes);
        NewPath = Files.Write("new.txt", newBytes);
        OldSource.Open(OldPath);
        NewSource.Open(NewPath);
        MatchEngine.OldTable.Source = &OldSource;
        MatchEngine.NewTable.Source = &NewSource;
        MatchEngine.AllocateKeyTables();
        NeverCancel never;
        KeyResult = MatchEngine.ReadAllKeys(never);
    }
    MatchContext Context() { return {MatchEngine, MatchListing, Options, State, Guard}; }

    TempFiles Files;
    std::string OldPath;
    std::string NewPath;
    LineSource OldSource;
    LineSource NewSource;
    Settings Options;
    Engine MatchEngine{Options};
    std::int16_t KeyResult = 0;
    Listing MatchListing;
    SessionState State;
    int QuitCalls = 0;
    MatchRunGuard Guard{[this] { ++QuitCalls; }};
};

// The listing of two byte strings, laid out as the match pass does.
// count lines "<prefix><n>\n" for n from first on: distinct lines to build listings with.
inline std::string Lines(const std::string& prefix, int first, int count) {
    std::string text;
    for (int i = first; i < first + count; ++i) text += prefix + std::to_string(i) + "\n";
    return text;
}

inline Listing ListingOf(const std::string& oldBytes, const std::string& newBytes,
                         const Settings& options) {
    const Comparison comparison = Compare(oldBytes, newBytes, options);
    Listing listing = ListingFrom(comparison.Records);
    listing.Widths = comparison.Widths;
    listing.LargestLineNumber = comparison.LargestLineNumber;
    return listing;
}

// A listing of records made by hand; each text should end with a line feed.
inline ListingLine Record(ListingKind kind, std::uint32_t oldNumber, std::uint32_t newNumber,
                          std::string text) {
    ListingLine record;
    record.Kind = kind;
    record.OldNumber = oldNumber;
    record.NewNumber = newNumber;
    record.Text = std::move(text);
    record.Flags = CompleteLine;
    return record;
}

// Paints a window's view of a listing on white.
inline QImage Render(const Listing& listing, MatchSide side, const Settings& options, QSize size,
                     std::int64_t firstColumn = 0, std::int64_t topRow = 0) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    SessionState state;
    state.FixedFaceFound = 1;
    const FontSet fonts(options, state, &image);
    ListingRows rows;
    rows.Build(listing, side);
    QPainter painter(&image);
    ListingRenderer(listing, rows, options, side)
        .Paint(painter, fonts, firstColumn, topRow, image.rect());
    return image;
}

// The cell size the renderer uses on an image.
inline FontSet ImageFonts(const Settings& options) {
    static QImage probe(1, 1, QImage::Format_RGB32);
    SessionState state;
    state.FixedFaceFound = 1;
    return FontSet(options, state, &probe);
}

}  // namespace zw::test
