#include <QTest>

#include "matchwin_fixture.h"

namespace zw {
namespace {

using test::ImageFonts;
using test::ListingOf;
using test::Record;
using test::Render;

const QRgb InkRed = qRgb(128, 0, 0);

// Counts of the text pixels in one area, by colour. Glyph edges are blended with the white
// background, which keeps the relation of the channels: grey for black ink, green and blue
// equal and below red for dark red ink, red and blue equal and below green for dark green.
struct Ink {
    int Black = 0, Red = 0, Green = 0, Other = 0;
    int Total() const { return Black + Red + Green + Other; }
};

Ink InkIn(const QImage& image, QRect area) {
    Ink ink;
    area &= image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            const int r = pixel.red(), g = pixel.green(), b = pixel.blue();
            if (r == 255 && g == 255 && b == 255) continue;
            if (r == g && g == b)
                ++ink.Black;
            else if (g == b && r > g)
                ++ink.Red;
            else if (r == b && g > r)
                ++ink.Green;
            else
                ++ink.Other;
        }
    }
    return ink;
}

// The longest horizontal run of red pixels in an area.
int LongestRedRun(const QImage& image, QRect area) {
    int longest = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int run = 0;
        for (int x = area.left(); x <= area.right(); ++x) {
            run = (image.pixel(x, y) & 0xFFFFFF) == (InkRed & 0xFFFFFF) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

// One line deleted and one added between common lines.
const std::string OldFile = test::Letters("ABCD") + "gone\n" + test::Letters("EFGH");
const std::string NewFile = test::Letters("ABCD") + "fresh\n" + test::Letters("EFGH");

Settings Layout(bool composite) {
    Settings options;
    options.Composite = composite ? 1 : 0;
    return options;
}

}  // namespace

class ListingPaintingTest : public QObject {
    Q_OBJECT
private slots:
    void rowsAreColouredByKind_data();
    void rowsAreColouredByKind();
    void deletedTextIsStruckOut();
    void twoTextRecordShowsEachSidesText_data();
    void twoTextRecordShowsEachSidesText();
    void emptyListingPaintsNothing();
    void strayBytesAreVisible_data();
    void strayBytesAreVisible();
    void scrolledViewShowsTheSameRows_data();
    void scrolledViewShowsTheSameRows();
    void scrolledLongLineShowsItsLaterColumns();
    void textStartsInOneColumnPastAMillionLines_data();
    void textStartsInOneColumnPastAMillionLines();
};

void ListingPaintingTest::rowsAreColouredByKind_data() {
    QTest::addColumn<MatchSide>("side");
    QTest::addColumn<QString>("kinds");  // C common, O deleted, N added, per row
    QTest::addColumn<int>("numberColumns");
    QTest::newRow("composite window") << MatchSide::Composite << "CCCCONCCCC" << 2;
    QTest::newRow("Old window") << MatchSide::Old << "CCCCOCCCC" << 1;
    QTest::newRow("New window") << MatchSide::New << "CCCCNCCCC" << 1;
}

// Numbers in black; text black, dark red or dark green by kind; each window only its rows.
void ListingPaintingTest::rowsAreColouredByKind() {
    QFETCH(MatchSide, side);
    QFETCH(QString, kinds);
    QFETCH(int, numberColumns);
    const Settings options = Layout(side == MatchSide::Composite);
    const Listing listing = ListingOf(OldFile, NewFile, options);
    const FontSet fonts = ImageFonts(options);
    const int h = static_cast<int>(fonts.RowHeight());
    const int w = static_cast<int>(fonts.CharWidth());
    const QImage image = Render(listing, side, options, QSize(40 * w, (kinds.size() + 2) * h));

    const int textLeft = 2 + numberColumns * 6 * w;
    for (int row = 0; row < kinds.size(); ++row) {
        const Ink numbers = InkIn(image, QRect(0, row * h, textLeft, h));
        const Ink text = InkIn(image, QRect(textLeft, row * h, image.width() - textLeft, h));
        QVERIFY2(numbers.Black > 0 && numbers.Total() == numbers.Black,
                 qPrintable(QString::number(row)));
        const char kind = kinds[row].toLatin1();
        const int expected = kind == 'O' ? text.Red : kind == 'N' ? text.Green : text.Black;
        QVERIFY2(expected > 0 && expected == text.Total(), qPrintable(QString::number(row)));
    }
    QCOMPARE(InkIn(image, QRect(0, kinds.size() * h, image.width(), 2 * h)).Total(), 0);
    const Ink all = InkIn(image, image.rect());
    if (side == MatchSide::Old) QCOMPARE(all.Green, 0);
    if (side == MatchSide::New) QCOMPARE(all.Red, 0);
}

// A horizontal red line runs across the whole deleted text, blanks included.
void ListingPaintingTest::deletedTextIsStruckOut() {
    const Settings options = Layout(true);
    const Listing listing = ListingOf(OldFile, NewFile, options);
    const FontSet fonts = ImageFonts(options);
    const int h = static_cast<int>(fonts.RowHeight());
    const int w = static_cast<int>(fonts.CharWidth());
    const QImage image = Render(listing, MatchSide::Composite, options, QSize(40 * w, 10 * h));
    const QRect deletedText(2 + 12 * w, 4 * h, 5 * w, h);  // " gone"
    QVERIFY(LongestRedRun(image, deletedText) >= 5 * w - 1);
    const QRect addedText(2 + 12 * w, 5 * h, 6 * w, h);
    QVERIFY(LongestRedRun(image, addedText) == 0);
}

void ListingPaintingTest::twoTextRecordShowsEachSidesText_data() {
    QTest::addColumn<MatchSide>("side");
    QTest::addColumn<QString>("shown");
    QTest::newRow("Old window") << MatchSide::Old << " Hello\n";
    QTest::newRow("New window") << MatchSide::New << " hello\n";
    QTest::newRow("composite window") << MatchSide::Composite << " hello\n";
}

// A pair that matched only with case ignored draws the text of the window's own side.
void ListingPaintingTest::twoTextRecordShowsEachSidesText() {
    QFETCH(MatchSide, side);
    QFETCH(QString, shown);
    Settings options;
    options.IgnoreCase = 1;
    const Listing listing = ListingOf("Hello\n", "hello\n", options);
    QCOMPARE(listing.Size(), std::size_t{1});
    QVERIFY(listing.Line(0).Flags & TwoTexts);

    Listing plain;
    plain.Store(Record(ListingKind::Common, 1, 1, shown.toStdString()));
    const QSize size(300, 40);
    QCOMPARE(Render(listing, side, options, size), Render(plain, side, options, size));
}

void ListingPaintingTest::emptyListingPaintsNothing() {
    const Settings options;
    const QImage image =
        Render(ListingOf("", "", options), MatchSide::Composite, options, {200, 100});
    QCOMPARE(InkIn(image, image.rect()).Total(), 0);
}

void ListingPaintingTest::strayBytesAreVisible_data() {
    QTest::addColumn<QByteArray>("bytes");  // the line after its leading blank
    QTest::addColumn<int>("cells");         // columns they take
    QTest::newRow("invalid bytes") << QByteArray("\xff\xfe") << 2;
    QTest::newRow("lone lead byte before text") << QByteArray(
                                                       "\xc3"
                                                       "a")
                                                << 2;
    QTest::newRow("truncated three-byte sequence") << QByteArray("\xe2\x82") << 2;
    QTest::newRow("NUL") << QByteArray("\0", 1) << 1;
    QTest::newRow("NUL between letters") << QByteArray("a\0b", 3) << 3;
    QTest::newRow("bell and escape") << QByteArray("\a\x1b") << 2;
    QTest::newRow("valid two-byte character") << QByteArray("\xc3\xa9") << 1;
}

// Every column of a line shows something, whatever bytes it holds.
void ListingPaintingTest::strayBytesAreVisible() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, cells);
    const Settings options;
    Listing listing;
    listing.Store(Record(ListingKind::Common, 1, 1, " " + bytes.toStdString() + "\n"));
    const FontSet fonts = ImageFonts(options);
    const int h = static_cast<int>(fonts.RowHeight());
    const int w = static_cast<int>(fonts.CharWidth());
    const QImage image = Render(listing, MatchSide::Old, options, QSize(20 * w, h));
    const int firstCell = 2 + 7 * w;  // after the number column and the blank
    for (int cell = 0; cell < cells; ++cell) {
        QVERIFY2(InkIn(image, QRect(firstCell + cell * w, 0, w, h)).Total() > 0,
                 qPrintable(QString::number(cell)));
    }
    QCOMPARE(InkIn(image, QRect(firstCell + cells * w, 0, image.width(), h)).Total(), 0);
}

void ListingPaintingTest::scrolledViewShowsTheSameRows_data() {
    QTest::addColumn<MatchSide>("side");
    QTest::newRow("composite window") << MatchSide::Composite;
    QTest::newRow("Old window") << MatchSide::Old;
    QTest::newRow("New window") << MatchSide::New;
}

// Starting the paint at a row deep in the listing draws what a paint of the whole listing
// shows there; in two-window listings the records of the two sides interleave.
void ListingPaintingTest::scrolledViewShowsTheSameRows() {
    QFETCH(MatchSide, side);
    const Settings options = Layout(side == MatchSide::Composite);
    std::string oldBytes, newBytes;
    for (int block = 0; block < 40; ++block) {
        const std::string common = test::Letters("ABCDE");
        oldBytes += common + "old " + std::to_string(block) + "\n";
        newBytes += common + "new " + std::to_string(block) + "\nnew too\n";
    }
    const Listing listing = ListingOf(oldBytes, newBytes, options);
    const FontSet fonts = ImageFonts(options);
    const int h = static_cast<int>(fonts.RowHeight());
    const int width = static_cast<int>(30 * fonts.CharWidth());
    ListingRows rows;
    rows.Build(listing, side);
    const int total = static_cast<int>(rows.Count());
    // Room below the last row, for the view that reaches past the end.
    const QImage whole = Render(listing, side, options, QSize(width, (total + 12) * h));
    for (int top : {1, 97, total - 10}) {
        const QImage view = Render(listing, side, options, QSize(width, 12 * h), 0, top);
        QCOMPARE(view, whole.copy(0, top * h, width, 12 * h));
    }
}

// A row far wider than the view: scrolled right, it shows the columns from there on.
void ListingPaintingTest::scrolledLongLineShowsItsLaterColumns() {
    const Settings options;
    std::string text = " ";
    for (int i = 0; i < 3000; ++i) text += static_cast<char>('a' + i % 26);
    Listing listing;
    listing.Store(Record(ListingKind::Common, 7, 7, text + "\n"));
    const FontSet fonts = ImageFonts(options);
    const int h = static_cast<int>(fonts.RowHeight());
    const int w = static_cast<int>(fonts.CharWidth());
    const QImage whole = Render(listing, MatchSide::Old, options, QSize(3010 * w, h));
    const int first = 2500;
    const QImage view = Render(listing, MatchSide::Old, options, QSize(60 * w, h), first);
    QCOMPARE(view, whole.copy(first * w, 0, 60 * w, h));
}

void ListingPaintingTest::textStartsInOneColumnPastAMillionLines_data() {
    QTest::addColumn<MatchSide>("side");
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<int>("numberColumns");
    QTest::newRow("composite window") << MatchSide::Composite << 4 << 2;
    QTest::newRow("Old window") << MatchSide::Old << 3 << 1;
    QTest::newRow("New window") << MatchSide::New << 3 << 1;
}

// Every row's number columns take the width of the listing's largest line number (eight
// characters for 1,000,000): the columns hold only the black numbers, and each text's letter
// stands in the same cell on every row, after its blank.
void ListingPaintingTest::textStartsInOneColumnPastAMillionLines() {
    QFETCH(MatchSide, side);
    QFETCH(int, rowCount);
    QFETCH(int, numberColumns);
    const Settings options = Layout(side == MatchSide::Composite);
    Listing listing = test::ListingFrom({Record(ListingKind::Common, 1000000, 1000000, " a\n"),
                                         Record(ListingKind::OldOnly, 5, 0, " b\n"),
                                         Record(ListingKind::NewOnly, 0, 7, " c\n"),
                                         Record(ListingKind::Common, 6, 8, " d\n")});
    listing.LargestLineNumber = 1000000;
    const FontSet fonts = ImageFonts(options);
    const int h = static_cast<int>(fonts.RowHeight());
    const int w = static_cast<int>(fonts.CharWidth());
    const QImage image = Render(listing, side, options, QSize(30 * w, rowCount * h));
    const int textLeft = 2 + numberColumns * 8 * w;
    for (int row = 0; row < rowCount; ++row) {
        const Ink numbers = InkIn(image, QRect(0, row * h, textLeft, h));
        const Ink letter = InkIn(image, QRect(textLeft + w, row * h, w, h));
        const Ink beyond = InkIn(image, QRect(textLeft + 2 * w, row * h, image.width(), h));
        QVERIFY2(numbers.Black > 0 && numbers.Total() == numbers.Black,
                 qPrintable(QString::number(row)));
        QVERIFY2(letter.Total() > 0 && beyond.Total() == 0, qPrintable(QString::number(row)));
    }
}

}  // namespace zw

QTEST_MAIN(zw::ListingPaintingTest)
#include "test_listing_painting.moc"
