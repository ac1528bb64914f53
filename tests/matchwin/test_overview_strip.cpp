/*
 * Tests the overview strip that stands beside each match window's viewport. The cases cover
 * OverviewRenderer painting marks and a frame around the rows in view into a plain image, the
 * strip's placement, a frame that follows scrolling in either window, and clicks on the strip that
 * centre a row in both windows. init opens a New and an Old window over a 60-row comparison before
 * each test function, and cleanup removes them afterwards.
 */
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <memory>

#include "matchwin/match_window_table.h"
#include "matchwin/overview_marks.h"
#include "matchwin/overview_renderer.h"
#include "matchwin/overview_strip.h"
#include "matchwin_fixture.h"

namespace zw {
namespace {

using test::Lines;

// 60 rows in both windows: three lines changed into one at rows 20-22.
const std::string OldFile = Lines("same ", 0, 20) + Lines("old ", 1, 3) + Lines("same ", 20, 37);
const std::string NewFile = Lines("same ", 0, 20) + Lines("new ", 1, 1) + Lines("same ", 20, 37);
// Old has 60 lines and New has 58, so the New side is padded and both windows show 60 rows.
constexpr Row ListingRowCount = 60;

// Colour of the frame around the rows in view, as the renderer test checks.
const QColor FrameColor(Qt::black);

// The first pixel row of the image whose middle pixel has `color`, or -1.
int FirstRowOf(const QImage& image, QColor color) {
    // Scanning the middle column finds the frame's top edge, which spans the strip's width, rather
    // than its side edges.
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixelColor(image.width() / 2, y) == color) return y;
    }
    return -1;
}

}  // namespace

class OverviewStripTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void rendererPaintsMarksAndFrame();
    void frameFollowsScrolling();
    void clickCentresTheRowAndTheOtherWindowFollows_data();
    void clickCentresTheRowAndTheOtherWindowFollows();

private:
    TMatchWindow* Open(MatchSide side);
    static OverviewStrip& Strip(TMatchWindow& window) {
        return *window.findChild<OverviewStrip*>();
    }

    std::unique_ptr<test::OpenComparison> Comparison;
    std::unique_ptr<QMdiArea> Area;
    MatchWindowTable Windows;
    TMatchWindow* NewWindow = nullptr;
    TMatchWindow* OldWindow = nullptr;
};

void OverviewStripTest::init() {
    Comparison = std::make_unique<test::OpenComparison>(OldFile, NewFile);
    Area = std::make_unique<QMdiArea>();
    Area->resize(640, 300);
    Area->show();
    NewWindow = Open(MatchSide::New);
    OldWindow = Open(MatchSide::Old);
    Area->tileSubWindows();
    for (TMatchWindow* window : {NewWindow, OldWindow}) window->viewport()->grab();
    // Every scale computed below assumes the listing is ListingRowCount rows tall.
    QCOMPARE(OldWindow->Scroller().YRange, ListingRowCount);
}

TMatchWindow* OverviewStripTest::Open(MatchSide side) {
    MatchContext context = Comparison->Context();
    context.Windows = &Windows;
    auto* window = new TMatchWindow(context, side, QStringLiteral("window"), *Area);
    if (window->SetupWindow().Kind != MatchOutcome::Result::Completed) return window;
    window->SubWindow()->show();
    window->viewport()->grab();
    return window;
}

void OverviewStripTest::cleanup() {
    Area.reset();
    Comparison.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(QApplication::topLevelWidgets(), QWidgetList());
}

// Ten rows on twenty pixels: the deleted rows 2-3 fill pixels 4-7, the added row 5 pixels
// 10-11 (both halves where they share none), and rows 6-7 in view are framed at 12-15.
void OverviewStripTest::rendererPaintsMarksAndFrame() {
    std::vector<std::uint8_t> marks(20, NoMark);
    for (int p = 4; p < 8; ++p) marks[p] = DeletedMark;
    marks[10] = marks[11] = AddedMark;
    QImage image(12, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    OverviewRenderer().Paint(painter, image.rect(), {marks, 10, 6, 2});
    painter.end();
    // Deleted marks paint dark red and added marks paint dark green.
    const QColor red(128, 0, 0);
    const QColor green(0, 128, 0);
    QCOMPARE(image.pixelColor(6, 3), QColor(Qt::white));
    QCOMPARE(image.pixelColor(6, 4), red);
    QCOMPARE(image.pixelColor(6, 7), red);
    QCOMPARE(image.pixelColor(6, 8), QColor(Qt::white));
    QCOMPARE(image.pixelColor(6, 10), green);
    // The frame is an outline: full rows at 12 and 15, edge columns 0 and 11 in between, and white
    // inside at 13.
    QCOMPARE(image.pixelColor(6, 12), FrameColor);
    QCOMPARE(image.pixelColor(0, 13), FrameColor);
    QCOMPARE(image.pixelColor(6, 13), QColor(Qt::white));
    QCOMPARE(image.pixelColor(11, 14), FrameColor);
    QCOMPARE(image.pixelColor(6, 15), FrameColor);
    QCOMPARE(image.pixelColor(6, 16), QColor(Qt::white));
}

// Both strips stand beside the listing, as tall as it, and frame the rows in view wherever
// either window scrolls to.
void OverviewStripTest::frameFollowsScrolling() {
    for (TMatchWindow* window : {OldWindow, NewWindow}) {
        const QRect view = window->viewport()->geometry();
        QCOMPARE(Strip(*window).geometry(),
                 QRect(view.right() + 1, view.top(), OverviewStrip::StripWidth, view.height()));
        QVERIFY(Strip(*window).isVisible());
    }
    // Scrolling only the Old window, down and then back up, must move the frame in both strips to
    // the pixel where the new top row starts.
    for (const Row top : {Row{0}, Row{30}, Row{15}}) {
        OldWindow->Scroll({ScrollAxis::Vertical, ScrollCode::ThumbPosition, top});
        for (TMatchWindow* window : {OldWindow, NewWindow}) {
            OverviewStrip& strip = Strip(*window);
            const OverviewScale scale{ListingRowCount, strip.height()};
            QCOMPARE(FirstRowOf(strip.grab().toImage(), FrameColor), scale.FirstPixel(top));
        }
    }
}

void OverviewStripTest::clickCentresTheRowAndTheOtherWindowFollows_data() {
    QTest::addColumn<double>("where");  // a fraction of the strip's height
    QTest::newRow("top stays at the first row") << 0.0;
    QTest::newRow("middle") << 0.5;
    QTest::newRow("near the end") << 0.9;
    QTest::newRow("bottom keeps the last row in view") << 1.0;
}

void OverviewStripTest::clickCentresTheRowAndTheOtherWindowFollows() {
    QFETCH(double, where);
    OverviewStrip& strip = Strip(*OldWindow);
    // A click at the full height would fall one pixel below the strip, so the last pixel row is
    // used instead.
    const int y = std::min(strip.height() - 1, static_cast<int>(where * strip.height()));
    QTest::mouseClick(&strip, Qt::LeftButton, {}, QPoint(strip.width() / 2, y));

    const Row row = OverviewScale{ListingRowCount, strip.height()}.RowAt(y);
    // Rows in view round up to count a partly shown last row: a 100-pixel viewport with 16-pixel
    // rows gives 7.
    const Row visible = (OldWindow->viewport()->height() + OldWindow->Scroller().YUnit - 1) /
                        OldWindow->Scroller().YUnit;
    // The expected top puts the clicked row half a view down, clamped so that a click near the top
    // scrolls to row 0.
    const Row top = std::clamp<Row>(row - visible / 2, 0, ListingRowCount);
    QCOMPARE(OldWindow->Scroller().YPos, top);
    QCOMPARE(NewWindow->Scroller().YPos, top);
    // Whatever the clamping does, the clicked row must end up inside the view.
    QVERIFY(top <= row && row < top + visible);
}

}  // namespace zw

QTEST_MAIN(zw::OverviewStripTest)
#include "test_overview_strip.moc"
