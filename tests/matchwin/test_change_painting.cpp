/*
 * Checks how a window marks changes inside lines. It covers the light red and green backgrounds
 * under changed characters, the blue marker before lines that matched although their bytes differ,
 * and the marker's tooltip. Each painting case builds a listing from two byte strings with
 * ListingOf and paints it through a ListingRenderer given a MarkSource. It then reads pixels back
 * one character cell at a time, using the cell size ImageFonts reports. The tooltip case does not
 * paint: it asks MarkerTip directly about the first record the window shows.
 */
#include <QTest>

#include "engine/listing_summary.h"
#include "matchwin/marker_tip.h"
#include "matchwin_fixture.h"

namespace zw {
namespace {

using test::ImageFonts;
using test::ListingOf;

// A window's view of a listing painted with its within-line marks.
QImage RenderMarked(const Listing& listing, MatchSide side, const Settings& options, QSize size) {
    // Same set-up as the fixture's Render, except that the renderer is also handed within-line
    // marks; FixedFaceFound is set before the FontSet is built, as the fixture does.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    SessionState state;
    state.FixedFaceFound = 1;
    const FontSet fonts(options, state, &image);
    ListingRows rows;
    rows.Build(listing, side);
    // The summary and a fresh, empty mark cache are made for each call, so every image works out
    // its marks from scratch; both live until Paint returns.
    const ListingSummary summary = SummariseListing(listing);
    ListingMarks cache;
    const MarkSource marks{cache, summary};
    QPainter painter(&image);
    ListingRenderer(listing, rows, options, side, &marks).Paint(painter, fonts, 0, 0, image.rect());
    return image;
}

// Exact channel copy, so a pixel compares equal only when it holds the highlight colour itself.
QColor ColorOf(TextColor color) { return QColor(color.Red, color.Green, color.Blue); }

// The text cells of a row whose top-left pixel has the colour: glyphs and the strike-out
// line leave a cell's top edge alone, so it shows the cell's background.
QString CellsOf(const QImage& image, int row, int textLeft, QColor color) {
    const FontSet fonts = ImageFonts({});
    const int h = static_cast<int>(fonts.RowHeight());
    const int w = static_cast<int>(fonts.CharWidth());
    QString cells;
    // Steps one cell at a time from textLeft and stops before a partial cell at the right edge;
    // each cell gives '#' for the colour, '.' otherwise.
    for (int x = textLeft; x + w <= image.width(); x += w) {
        cells += image.pixelColor(x, row * h) == color ? u'#' : u'.';
    }
    return cells;
}

// Pixels of the marker's blue in the area.
int MarkerPixels(const QImage& image, QRect area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Blue must beat both red and green by more than 40, which white, grey ink and the
            // light red and green highlights do not.
            if (pixel.blue() > pixel.red() + 40 && pixel.blue() > pixel.green() + 40) ++count;
        }
    }
    return count;
}

}  // namespace

class ChangePaintingTest : public QObject {
    Q_OBJECT
private slots:
    void changedCharactersHaveALightBackground_data();
    void changedCharactersHaveALightBackground();
    void markerStandsBeforeLinesOfDifferingBytes_data();
    void markerStandsBeforeLinesOfDifferingBytes();
    void markerTipShowsTheOtherFilesText_data();
    void markerTipShowsTheOtherFilesText();
};

void ChangePaintingTest::changedCharactersHaveALightBackground_data() {
    QTest::addColumn<MatchSide>("side");
    QTest::addColumn<int>("numberColumns");
    // Rows count from the top of the image: in the composite window the deleted line is row 1 and
    // the added line row 2.
    QTest::addColumn<int>("deletedRow");  // -1: not in this window
    QTest::addColumn<int>("addedRow");
    QTest::newRow("composite window") << MatchSide::Composite << 2 << 1 << 2;
    QTest::newRow("Old window") << MatchSide::Old << 1 << 1 << -1;
    QTest::newRow("New window") << MatchSide::New << 1 << -1 << 1;
}

// Exactly the cells of the changed word are filled, light red under the deleted text and
// light green under the added; every other cell keeps the white background.
void ChangePaintingTest::changedCharactersHaveALightBackground() {
    QFETCH(MatchSide, side);
    QFETCH(int, numberColumns);
    QFETCH(int, deletedRow);
    QFETCH(int, addedRow);
    Settings options;
    // Composite is a layout setting: the listing is laid out and painted for the composite window
    // only when it is 1.
    options.Composite = side == MatchSide::Composite ? 1 : 0;
    const Listing listing =
        ListingOf("top\nint count = 0;\nend\n", "top\nint total = 10;\nend\n", options);
    const FontSet fonts = ImageFonts(options);
    const int h = static_cast<int>(fonts.RowHeight());
    const int w = static_cast<int>(fonts.CharWidth());
    // 46 cells wide, so at least 20 text cells remain after the composite window's two six-cell
    // number columns.
    const QImage image = RenderMarked(listing, side, options, QSize((2 + 12 * 2 + 20) * w, 5 * h));
    // Two pixels of margin, then six cells per number column: the composite window's text starts
    // at 2 + 12w.
    const int textLeft = 2 + numberColumns * 6 * w;
    // " int count = 0;" against " int total = 10;"
    const QString deletedCells = u".....#####...#......"_qs;
    const QString addedCells = u".....#####...##....."_qs;
    // Rows 0 and 3 are the common "top" and "end" lines, which must stay white in every window.
    for (int row = 0; row < 4; ++row) {
        const QString red = CellsOf(image, row, textLeft, ColorOf(DeletedHighlight)).left(20);
        const QString green = CellsOf(image, row, textLeft, ColorOf(AddedHighlight)).left(20);
        QCOMPARE(red, row == deletedRow ? deletedCells : QString(20, u'.'));
        QCOMPARE(green, row == addedRow ? addedCells : QString(20, u'.'));
    }
    // These lines differ in content rather than only in case or line end, so no marker is drawn
    // anywhere.
    QCOMPARE(MarkerPixels(image, image.rect()), 0);
}

void ChangePaintingTest::markerStandsBeforeLinesOfDifferingBytes_data() {
    QTest::addColumn<MatchSide>("side");
    QTest::addColumn<QByteArray>("oldBytes");
    QTest::addColumn<QByteArray>("newBytes");
    QTest::addColumn<int>("ignoreCase");
    QTest::addColumn<int>("markedRow");
    QTest::newRow("case ignored, composite") << MatchSide::Composite << QByteArray("a\nHello\nz\n")
                                             << QByteArray("a\nhello\nz\n") << 1 << 1;
    QTest::newRow("case ignored, Old window")
        << MatchSide::Old << QByteArray("a\nHello\nz\n") << QByteArray("a\nhello\nz\n") << 1 << 1;
    // With case respected, the lines still pair because only the line end differs; the New window
    // marks its row 1.
    QTest::newRow("line end, New window")
        << MatchSide::New << QByteArray("a\nHello\r\nz\n") << QByteArray("a\nHello\nz\n") << 0 << 1;
}

// The marker fills part of the leading blank of the marked row's text and nothing else.
void ChangePaintingTest::markerStandsBeforeLinesOfDifferingBytes() {
    QFETCH(MatchSide, side);
    QFETCH(QByteArray, oldBytes);
    QFETCH(QByteArray, newBytes);
    QFETCH(int, ignoreCase);
    QFETCH(int, markedRow);
    Settings options;
    options.Composite = side == MatchSide::Composite ? 1 : 0;
    options.IgnoreCase = static_cast<std::uint8_t>(ignoreCase);
    const Listing listing = ListingOf(oldBytes.toStdString(), newBytes.toStdString(), options);
    const FontSet fonts = ImageFonts(options);
    const int h = static_cast<int>(fonts.RowHeight());
    const int w = static_cast<int>(fonts.CharWidth());
    const QImage image = RenderMarked(listing, side, options, QSize(30 * w, 5 * h));
    // Text starts after one number column, or two in the composite window, each six cells wide.
    const int textLeft = 2 + (side == MatchSide::Composite ? 2 : 1) * 6 * w;
    // The cell of the marked row's leading blank.
    const QRect blank(textLeft, markedRow * h, w, h);
    QVERIFY(MarkerPixels(image, blank) > 0);
    // Every marker pixel in the whole image lies inside that one blank cell.
    QCOMPARE(MarkerPixels(image, image.rect()), MarkerPixels(image, blank));
}

void ChangePaintingTest::markerTipShowsTheOtherFilesText_data() {
    QTest::addColumn<MatchSide>("side");
    QTest::addColumn<QByteArray>("oldBytes");
    QTest::addColumn<QByteArray>("newBytes");
    QTest::addColumn<int>("ignoreCase");
    QTest::addColumn<QString>("tip");
    QTest::newRow("case ignored, Old window") << MatchSide::Old << QByteArray("Hello\n")
                                              << QByteArray("hello\n") << 1 << "New file: hello";
    QTest::newRow("case ignored, composite window")
        << MatchSide::Composite << QByteArray("Hello\n") << QByteArray("hello\n") << 1
        << "Old file: Hello";
    QTest::newRow("line end, New window")
        << MatchSide::New << QByteArray("Hello\r\n") << QByteArray("Hello\n") << 0
        << "Old file: Hello\nLine end: LF here, CR LF in the Old file";
    // Without IgnoreCase the lines do not pair, so the first shown record carries no marker and
    // the tip is an empty QString.
    QTest::newRow("no marker") << MatchSide::Composite << QByteArray("Hello\n")
                               << QByteArray("hello\n") << 0 << QString();
}

// The tooltip of the first line that the window shows.
void ChangePaintingTest::markerTipShowsTheOtherFilesText() {
    QFETCH(MatchSide, side);
    QFETCH(QByteArray, oldBytes);
    QFETCH(QByteArray, newBytes);
    QFETCH(int, ignoreCase);
    QFETCH(QString, tip);
    Settings options;
    options.Composite = side == MatchSide::Composite ? 1 : 0;
    options.IgnoreCase = static_cast<std::uint8_t>(ignoreCase);
    const Listing listing = ListingOf(oldBytes.toStdString(), newBytes.toStdString(), options);
    const ListingSummary summary = SummariseListing(listing);
    ListingMarks marks;
    // Steps over records the window does not show, to the first one it does.
    std::size_t shown = 0;
    while (!Shows(side, listing.Line(shown).Kind)) ++shown;
    // MarkerTip is given the marks ListingMarks works out for that one record from the listing's
    // summary.
    QCOMPARE(MarkerTip(listing, shown, marks.MarksOf(listing, summary, shown), side), tip);
}

}  // namespace zw

QTEST_MAIN(zw::ChangePaintingTest)
#include "test_change_painting.moc"
