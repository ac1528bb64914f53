/*
 * Exercises the toolbar strip that AddStandardButtons fills: its size and frame, the pictures each
 * button loads and which one it shows, hit testing, the press, move and release tracking that
 * decides which command is posted, the drawn pixels, tooltips and the accessibility interface.
 * Each test function gets a fresh strip from init, and cleanup checks that nothing outlives it.
 * Mouse and tooltip events go straight to the widget at client points shifted by the border.
 * Commands are seen through a spy on CommandIssued once the queued emission has been processed.
 */
#include "toolbar/tool_bar.h"

#include <QAccessible>
#include <QApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <memory>

#include "resources/picture_scales.h"
#include "resources/pictures.h"
#include "toolbar/button_table.h"

using namespace zw;

namespace {

// The strip's one-pixel border puts its client area one pixel in from the widget's corner.
const QPoint BorderOffset(1, 1);

// The order must match the event-type table in Send, which is indexed by the enum's value.
enum class Action { Press, Move, Release, DoubleClick };

// One mouse event at a point of the client area, and what the strip shows afterwards.
struct Step {
    Action What;
    QPoint At;
    int PressedAfter;    // position of the button drawn pressed, -1 for none
    bool TrackingAfter;  // a press is still being followed
};

// Converted to RGB32 so it compares pixel for pixel with grabbed images converted to the same
// format.
QImage Picture(const QString& name) {
    return QImage(PicturePath(name)).convertToFormat(QImage::Format_RGB32);
}

// Mirrors how the strip draws a disabled button: every channel is ANDed with 192, so white 255
// becomes 192, black stays 0 and a channel of 100 becomes 64.
QImage AndedWithLightGray(QImage image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, image.pixel(x, y) & qRgb(192, 192, 192));
        }
    }
    return image;
}

}  // namespace

// Registers the step list with the meta-type system so that QTest can hold it in a data column.
Q_DECLARE_METATYPE(QList<Step>)

class ToolBarTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void geometry();
    void everyPictureLoads();
    void pictureScaleForTheScreen_data();
    void pictureScaleForTheScreen();
    void scaledPicturesKeepEveryPixel();
    void hitTesting_data();
    void hitTesting();
    void clickSequences_data();
    void clickSequences();
    void chosenPicture_data();
    void chosenPicture();
    void missingPictures();
    void drawnLook_data();
    void drawnLook();
    void stripEdges();
    void toolTips_data();
    void toolTips();
    void buttonsAnswerAssistiveTools();

private:
    int PressedPosition() const;
    void Send(Action action, QPoint clientPoint);

    std::unique_ptr<TToolBar> bar;
};

// A new strip for each test function, so buttons disabled or pressed by one test do not carry
// over; with no parent it is a top-level widget as wide as the primary screen.
void ToolBarTest::init() {
    bar = std::make_unique<TToolBar>(nullptr, ToolBarHeight);
    AddStandardButtons(*bar);
}

void ToolBarTest::cleanup() {
    bar.reset();
    QToolTip::hideText();  // the tip label goes at the next turn of the event loop
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Fails if the strip or a tip it opened is still alive after the reset and the flushed
    // deferred deletes.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

// Index of the first button whose Pressed flag is set, or -1 when none is.
int ToolBarTest::PressedPosition() const {
    for (std::size_t i = 0; i < bar->ItemCount(); ++i) {
        if (bar->Item(i).Pressed) return static_cast<int>(i);
    }
    return -1;
}

// Builds the event Qt would deliver: button() is the left button for press, release and double
// click but none for a move, and buttons() holds the left button except after the release. Adding
// the border lets the strip's ClientPoint subtraction give back clientPoint.
void ToolBarTest::Send(Action action, QPoint clientPoint) {
    static const QEvent::Type types[] = {QEvent::MouseButtonPress, QEvent::MouseMove,
                                         QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick};
    const QPointF local = clientPoint + BorderOffset;
    const bool buttonChanges = action != Action::Move;
    const bool held = action != Action::Release;
    QMouseEvent event(types[static_cast<int>(action)], local, bar->mapToGlobal(local),
                      buttonChanges ? Qt::LeftButton : Qt::NoButton,
                      held ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(bar.get(), &event);
}

void ToolBarTest::geometry() {
    QCOMPARE(bar->pos(), QPoint(0, 0));
    // The height is ToolBarHeight; the width comes from the primary screen because the strip has
    // no parent.
    QCOMPARE(bar->size(), QSize(QGuiApplication::primaryScreen()->geometry().width(), 29));
    // A one-pixel box frame on every side leaves the contents 2 pixels narrower and 2 shorter.
    QCOMPARE(bar->contentsRect(), QRect(BorderOffset, bar->size() - QSize(2, 2)));
    QCOMPARE(bar->focusPolicy(), Qt::NoFocus);
    // One item for each row of ToolButtons.
    QCOMPARE(bar->ItemCount(), std::size_t{11});
}

// Catches a picture that the generator names differently from the button table, and a
// resource library whose pictures did not get linked in.
void ToolBarTest::everyPictureLoads() {
    for (std::size_t i = 0; i < bar->ItemCount(); ++i) {
        const TToolItem& item = bar->Item(i);
        // The first two rows of the button table are the only ones with green looks, so only they
        // have alternate pictures.
        const bool openButton = i < 2;
        for (const QPixmap* bitmap : {&item.UpBitmap, &item.DownBitmap, &item.GrayBitmap}) {
            QCOMPARE(bitmap->size(), QSize(24, 22));
        }
        QCOMPARE(item.AltUpBitmap.isNull(), !openButton);
        QCOMPARE(item.AltDownBitmap.isNull(), !openButton);
    }
    QCOMPARE(QPixmap(PicturePath(u"ZWILINBMP")).size(), QSize(202, 77));
    QCOMPARE(QPixmap(PicturePath(u"ZWILIN_ICON")).size(), QSize(32, 32));
}

// Points are client coordinates. Buttons cover rows 2 to 23 and columns ButtonX to ButtonX + 23:
// Open Old 5 to 28, Open New 29 to 52, Close Both 53 to 76, Match Files 87 to 110, navigation 121
// to 216 and window arrangement 227 to 298.
void ToolBarTest::hitTesting_data() {
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("disabled");  // position of a button to disable first, or -1
    QTest::addColumn<int>("expected");  // position of the button hit, or -1

    QTest::newRow("left of Open Old") << QPoint(4, 10) << -1 << -1;
    QTest::newRow("top left pixel of Open Old") << QPoint(5, 2) << -1 << 0;
    QTest::newRow("last column of Open Old") << QPoint(28, 10) << -1 << 0;
    QTest::newRow("shared edge x=29 is Open New's") << QPoint(29, 10) << -1 << 1;
    QTest::newRow("last column of Close Both") << QPoint(76, 10) << -1 << 2;
    QTest::newRow("first gap starts at x=77") << QPoint(77, 10) << -1 << -1;
    QTest::newRow("first gap ends at x=86") << QPoint(86, 10) << -1 << -1;
    QTest::newRow("Match Files starts at x=87") << QPoint(87, 10) << -1 << 3;
    QTest::newRow("second gap x=111..120") << QPoint(115, 10) << -1 << -1;
    QTest::newRow("last column of Prev Match") << QPoint(216, 10) << -1 << 7;
    QTest::newRow("third gap x=217..226") << QPoint(226, 10) << -1 << -1;
    QTest::newRow("last column of Cascade") << QPoint(298, 10) << -1 << 10;
    QTest::newRow("right of Cascade") << QPoint(299, 10) << -1 << -1;
    QTest::newRow("row y=1 above the buttons") << QPoint(10, 1) << -1 << -1;
    QTest::newRow("bottom row y=23") << QPoint(10, 23) << -1 << 0;
    QTest::newRow("row y=24 below the buttons") << QPoint(10, 24) << -1 << -1;
    QTest::newRow("disabled Close Both is not hit") << QPoint(60, 10) << 2 << -1;
}

void ToolBarTest::hitTesting() {
    QFETCH(QPoint, point);
    QFETCH(int, disabled);
    QFETCH(int, expected);
    if (disabled >= 0) bar->Item(disabled).Enabled = false;

    // ItemAt skips disabled buttons, as the last data row shows; the address is compared, so the
    // hit must be the strip's own item.
    TToolItem* hit = bar->ItemAt(point);
    QCOMPARE(hit, expected < 0 ? nullptr : &bar->Item(expected));
}

void ToolBarTest::clickSequences_data() {
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<int>("disabled");  // position of a button to disable first, or -1
    QTest::addColumn<QList<int>>("commands");

    // belowStrip is far under the 29-pixel strip, onGap at x = 80 sits in the first gap, onMatch
    // is on Match Files and onClose on Close Both.
    const QPoint onOpenOld(10, 10), elsewhereOnOpenOld(12, 12), onOpenNew(35, 10);
    const QPoint belowStrip(10, 200), onGap(80, 10), onMatch(100, 10), onClose(60, 10);
    using A = Action;

    QTest::newRow("click issues the command")
        << QList<Step>{{A::Press, onOpenOld, 0, true}, {A::Release, onOpenOld, -1, false}} << -1
        << QList<int>{202};
    QTest::newRow("click on x=28, Open Old's last column")
        << QList<Step>{{A::Press, {28, 10}, 0, true}, {A::Release, {28, 10}, -1, false}} << -1
        << QList<int>{202};
    // Open Old ends at x = 28, so x = 29 lies only inside Open New.
    QTest::newRow("click on the shared edge x=29 goes to Open New")
        << QList<Step>{{A::Press, {29, 10}, 1, true}, {A::Release, {29, 10}, -1, false}} << -1
        << QList<int>{203};
    // Leaving the strip pops Open Old up while tracking goes on; coming back presses it again, and
    // the release posts its command once.
    QTest::newRow("off and back on before the release: once")
        << QList<Step>{{A::Press, onOpenOld, 0, true},
                       {A::Move, belowStrip, -1, true},
                       {A::Move, elsewhereOnOpenOld, 0, true},
                       {A::Release, elsewhereOnOpenOld, -1, false}}
        << -1 << QList<int>{202};
    // The move pops Open Old up, the release only looks at pressed buttons, and Open New was never
    // pressed, so nothing is posted.
    QTest::newRow("release on a neighbour: nothing, neighbour never pressed")
        << QList<Step>{{A::Press, onOpenOld, 0, true},
                       {A::Move, onOpenNew, -1, true},
                       {A::Release, onOpenNew, -1, false}}
        << -1 << QList<int>{};
    QTest::newRow("release outside the strip") << QList<Step>{{A::Press, onOpenOld, 0, true},
                                                              {A::Move, belowStrip, -1, true},
                                                              {A::Release, belowStrip, -1, false}}
                                               << -1 << QList<int>{};
    // Tracking starts with no current button, so later moves press nothing.
    QTest::newRow("press on a gap, slide onto a button")
        << QList<Step>{{A::Press, onGap, -1, true},
                       {A::Move, onMatch, -1, true},
                       {A::Release, onMatch, -1, false}}
        << -1 << QList<int>{};
    // ItemAt skips the disabled button, so the press tracks no button.
    QTest::newRow("press on a disabled button")
        << QList<Step>{{A::Press, onClose, -1, true}, {A::Release, onClose, -1, false}} << 2
        << QList<int>{};
    // No button is pressed and tracking stays off.
    QTest::newRow("release without a press")
        << QList<Step>{{A::Release, onOpenOld, -1, false}} << -1 << QList<int>{};
    // The strip handles only press, move and release, and QWidget's default double-click handler
    // calls mousePressEvent, so the double click presses like a press and its release posts again.
    QTest::newRow("double click issues the command twice")
        << QList<Step>{{A::Press, onOpenOld, 0, true},
                       {A::Release, onOpenOld, -1, false},
                       {A::DoubleClick, onOpenOld, 0, true},
                       {A::Release, onOpenOld, -1, false}}
        << -1 << QList<int>{202, 202};
}

void ToolBarTest::clickSequences() {
    QFETCH(QList<Step>, steps);
    QFETCH(int, disabled);
    QFETCH(QList<int>, commands);
    if (disabled >= 0) bar->Item(disabled).Enabled = false;
    QSignalSpy spy(bar.get(), &TToolBar::CommandIssued);

    // The pressed button and the tracking flag are checked after every step, not only at the end.
    for (const Step& step : steps) {
        Send(step.What, step.At);
        QCOMPARE(PressedPosition(), step.PressedAfter);
        QCOMPARE(bar->IsTracking(), step.TrackingAfter);
    }
    // The command is posted: nothing has run yet while the mouse is being handled.
    QCOMPARE(spy.count(), 0);

    // Runs the queued emissions in the order they were posted.
    QCoreApplication::processEvents();
    QList<int> issued;
    // Argument 0 of each signal is the command id.
    for (const QList<QVariant>& signal : spy) issued << signal.at(0).toInt();
    QCOMPARE(issued, commands);
}

void ToolBarTest::pictureScaleForTheScreen_data() {
    QTest::addColumn<double>("ratio");
    QTest::addColumn<double>("scale");
    // Ratios above 1 round up to 1.5 or 2, and 2 is the largest scale.
    QTest::newRow("plain screen") << 1.0 << 1.0;
    QTest::newRow("125 %: shrunk from 1.5") << 1.25 << 1.5;
    QTest::newRow("150 %") << 1.5 << 1.5;
    QTest::newRow("175 %: shrunk from 2") << 1.75 << 2.0;
    QTest::newRow("200 %") << 2.0 << 2.0;
    QTest::newRow("300 %: the largest there is") << 3.0 << 2.0;
}

// A button made for a scaled screen holds the picture drawn for it, marked with its ratio so
// that it covers exactly the button's 24 x 22 logical pixels.
void ToolBarTest::pictureScaleForTheScreen() {
    QFETCH(double, ratio);
    QFETCH(double, scale);
    QCOMPARE(PictureScaleFor(ratio), scale);
    // Match Files' pictures at its real position, built for the row's ratio.
    const TToolItem item(CM_MATCHFILES, 87, 2, 24, 22,
                         {"MATCHQUPBTN", "MATCHQDNBTN", "MATCHQGYBTN", "", ""}, ratio);
    for (const QPixmap* bitmap : {&item.UpBitmap, &item.DownBitmap, &item.GrayBitmap}) {
        QCOMPARE(bitmap->devicePixelRatio(), scale);
        // In device pixels: at 1.5 that is 36 x 33, at 2 it is 48 x 44.
        QCOMPARE(bitmap->size(), QSize(qRound(24 * scale), qRound(22 * scale)));
        QCOMPARE(bitmap->deviceIndependentSize(), QSizeF(24, 22));
    }
}

// Each pixel of a picture becomes scale x scale device pixels: doubled at 2; at 1.5 a pixel
// pair spreads over three, the outer two exactly the pair's colours, so no line is drawn
// twice as wide as its neighbour.
void ToolBarTest::scaledPicturesKeepEveryPixel() {
    // Each picture and its @2x and @1.5x versions are loaded on their own; only the sampled pixels
    // are checked.
    for (const char* name : {"OPENOLGUBTN", "NXDIFFUPBTN", "CLOSEGYBTN", "TILEHDNBTN"}) {
        const QImage plain = Picture(name);
        const QImage doubled = Picture(QString(name) + "@2x");
        const QImage oneAndHalf = Picture(QString(name) + "@1.5x");
        QCOMPARE(doubled.size(), QSize(48, 44));
        QCOMPARE(oneAndHalf.size(), QSize(36, 33));
        for (int y = 0; y < 22; ++y) {
            for (int x = 0; x < 24; ++x) {
                // (2x + 1, 2y + 1) is the bottom-right pixel of the 2 x 2 block made from plain
                // pixel (x, y).
                QCOMPARE(doubled.pixel(2 * x + 1, 2 * y + 1), plain.pixel(x, y));
                // Pairs map to triples: x = 0, 1, 2, 3 land on 0, 2, 3, 5; the middle column of
                // each triple is left unchecked.
                const QPoint at(3 * (x / 2) + 2 * (x % 2), 3 * (y / 2) + 2 * (y % 2));
                QCOMPARE(oneAndHalf.pixel(at), plain.pixel(x, y));
            }
        }
    }
}

void ToolBarTest::chosenPicture_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<bool>("alternate");
    QTest::addColumn<QString>("expected");
    // The expected column names the TToolItem member that ChooseBitmap must return.
    QTest::addColumn<bool>("grayMissing");  // the grey picture is taken away first

    // Open Old has green pictures.
    QTest::newRow("Open Old released") << 0 << true << false << false << "Up" << false;
    QTest::newRow("Open Old pressed") << 0 << true << true << false << "Down" << false;
    QTest::newRow("Open Old chosen") << 0 << true << false << true << "AltUp" << false;
    QTest::newRow("Open Old chosen, pressed") << 0 << true << true << true << "AltDown" << false;
    QTest::newRow("Open Old disabled, chosen: grey")
        << 0 << false << false << true << "Gray" << false;
    // Without its grey picture a disabled button falls back to its other looks.
    QTest::newRow("no grey, disabled: released") << 0 << false << false << false << "Up" << true;
    QTest::newRow("no grey, disabled, pressed") << 0 << false << true << false << "Down" << true;
    QTest::newRow("no grey, disabled, chosen") << 0 << false << false << true << "AltUp" << true;
    QTest::newRow("no grey, disabled, chosen, pressed")
        << 0 << false << true << true << "AltDown" << true;
    // Close Both has a grey picture and no green ones.
    QTest::newRow("Close Both released") << 2 << true << false << false << "Up" << false;
    QTest::newRow("Close Both pressed") << 2 << true << true << false << "Down" << false;
    // Without alternate pictures the alternate flag is ignored.
    QTest::newRow("Close Both alternate: no pictures")
        << 2 << true << false << true << "Up" << false;
    QTest::newRow("Close Both alternate, pressed") << 2 << true << true << true << "Down" << false;
    QTest::newRow("Close Both disabled") << 2 << false << false << false << "Gray" << false;
    // Disabled wins over pressed and alternate when a grey picture exists.
    QTest::newRow("Close Both disabled beats pressed")
        << 2 << false << true << true << "Gray" << false;
}

void ToolBarTest::chosenPicture() {
    QFETCH(int, position);
    QFETCH(bool, enabled);
    QFETCH(bool, pressed);
    QFETCH(bool, alternate);
    QFETCH(QString, expected);
    QFETCH(bool, grayMissing);
    TToolItem& item = bar->Item(position);
    // Clearing the grey picture drives the fallback rows.
    if (grayMissing) item.GrayBitmap = QPixmap();
    item.Enabled = enabled;
    item.Pressed = pressed;
    item.Alternate = alternate;

    const std::map<QString, const QPixmap*> looks{{"Up", &item.UpBitmap},
                                                  {"Down", &item.DownBitmap},
                                                  {"Gray", &item.GrayBitmap},
                                                  {"AltUp", &item.AltUpBitmap},
                                                  {"AltDown", &item.AltDownBitmap}};
    // The pointer must be the item's own member, not an equal copy.
    QCOMPARE(ChooseBitmap(item), looks.at(expected));
}

// A look whose picture is missing falls back; a button without even its released picture is
// a plain grey area that still reacts to the mouse.
void ToolBarTest::missingPictures() {
    // The sunken name has no picture, so the pressed look falls back to the raised one.
    TToolItem onlyUp(1, 0, 0, 24, 22, {"MATCHQUPBTN", "NOSUCHBTN", "", "", ""});
    onlyUp.Pressed = true;
    QCOMPARE(ChooseBitmap(onlyUp), &onlyUp.UpBitmap);

    // Every picture name is empty; the button sits at x = 5, y = 2 like Open Old.
    auto blank = std::make_unique<TToolItem>(7, 5, 2, 24, 22, ToolItemBitmapNames{});
    QCOMPARE(ChooseBitmap(*blank), nullptr);
    // A strip holding only this button, so the click at client (10, 10) can hit nothing else.
    TToolBar strip(nullptr, ToolBarHeight);
    strip.AddItem(std::move(blank));
    QSignalSpy spy(&strip, &TToolBar::CommandIssued);
    QTest::mouseClick(&strip, Qt::LeftButton, {}, BorderOffset + QPoint(10, 10));
    // QTRY because the command is posted, not emitted during the click.
    QTRY_COMPARE(spy.count(), 1);

    // The button's rectangle in widget coordinates; DrawItem fills it with the face and draws no
    // picture.
    const QImage drawn = strip.grab(QRect(BorderOffset + QPoint(5, 2), QSize(24, 22))).toImage();
    QImage gray(24, 22, QImage::Format_RGB32);
    gray.fill(QColor(192, 192, 192));
    QCOMPARE(drawn.convertToFormat(QImage::Format_RGB32), gray);
}

void ToolBarTest::drawnLook_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("alternate");
    QTest::addColumn<QString>("picture");
    // Merged rows are disabled buttons whose grey picture is drawn through the face.
    QTest::addColumn<bool>("merged");  // ANDed with the light grey face

    QTest::newRow("enabled: released picture as drawn")
        << 3 << true << false << "MATCHQUPBTN" << false;
    QTest::newRow("Open Old chosen: green") << 0 << true << true << "OPENOLGUBTN" << false;
    QTest::newRow("disabled: grey picture merged with the face")
        << 2 << false << false << "CLOSEGYBTN" << true;
    QTest::newRow("Open New disabled: its grey picture, merged")
        << 1 << false << false << "OPENNWGYBTN" << true;
}

void ToolBarTest::drawnLook() {
    QFETCH(int, position);
    QFETCH(bool, enabled);
    QFETCH(bool, alternate);
    QFETCH(QString, picture);
    QFETCH(bool, merged);
    TToolItem& item = bar->Item(position);
    item.Enabled = enabled;
    item.Alternate = alternate;

    // item.Rect is in client coordinates, so it is shifted by the border to grab the button.
    const QImage drawn = bar->grab(item.Rect.translated(BorderOffset)).toImage();
    QImage expected = Picture(picture);
    if (merged) {
        expected = AndedWithLightGray(expected);
        QVERIFY(expected != Picture(picture));  // the picture has white to turn grey
    }
    QCOMPARE(drawn.convertToFormat(QImage::Format_RGB32), expected);
}

void ToolBarTest::stripEdges() {
    // The grab takes in the frame, so row 0 and the last row are the border.
    const QImage drawn = bar->grab().toImage();
    const int bottom = bar->height() - 1;
    auto at = [&](int y) { return drawn.pixel(80, y); };  // x = 80 lies in the first gap
    QCOMPARE(at(0), qRgb(0, 0, 0));                       // border
    QCOMPARE(at(1), qRgb(255, 255, 255));                 // client row 0
    QCOMPARE(at(2), qRgb(192, 192, 192));                 // face
    // Client row H - 2 takes the shadow pen, which holds the application palette's Dark colour.
    QCOMPARE(at(bottom - 2), QGuiApplication::palette().color(QPalette::Dark).rgb());
    QCOMPARE(at(bottom - 1), qRgb(0, 0, 0));  // client row H - 1
    QCOMPARE(at(bottom), qRgb(0, 0, 0));      // border
}

// Defines main, which creates the application object and runs every private slot, with init before
// and cleanup after each test function.
QTEST_MAIN(ToolBarTest)
void ToolBarTest::toolTips_data() {
    QTest::addColumn<int>("position");  // the button to rest on, or -1 for the gap after Close
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<QString>("text");  // empty: no tooltip shows
    const QStringList texts{"Open Old",
                            "Open New",
                            "Close Both",
                            "Match Files",
                            "Next Difference (Ctrl+N)",
                            "Prev Difference (Ctrl+P)",
                            "Next Match (Ctrl+Shift+N)",
                            "Prev Match (Ctrl+Shift+P)",
                            "Tile Vertical",
                            "Tile Horizontal",
                            "Cascade"};
    // Fails if a row is added to ToolButtons without its text here.
    QCOMPARE(qsizetype(std::size(ToolButtons)), texts.size());
    for (int i = 0; i < texts.size(); ++i) {
        // Rows are named after the tip text they expect.
        QTest::addRow("%s", qPrintable(texts[i])) << i << false << texts[i];
    }
    // ShowToolTip tests the rectangles itself rather than using ItemAt, so a disabled button still
    // shows its tip.
    QTest::newRow("disabled button still tells") << 4 << true << texts[4];
    QTest::newRow("gap hides the tip") << -1 << false << QString();
}

// The tooltip shows over a button's centre; a rest on a gap hides the one shown before.
void ToolBarTest::toolTips() {
    QFETCH(int, position);
    QFETCH(bool, disabled);
    QFETCH(QString, text);
    auto rest = [this](QPoint clientPoint) {
        const QPoint local = clientPoint + BorderOffset;
        QHelpEvent event(QEvent::ToolTip, local, bar->mapToGlobal(local));
        QCoreApplication::sendEvent(bar.get(), &event);
    };
    const auto centre = [](int i) {
        return QPoint(ButtonX(i) + ButtonWidth / 2, ButtonTop + ButtonHeight / 2);
    };
    // Only the button under test changes its enabled state.
    if (position >= 0) bar->Item(std::size_t(position)).Enabled = !disabled;
    // Resting on Open Old first puts a tip up, so the gap row checks that it gets hidden.
    rest(centre(0));
    // ButtonX(3) - 5 is client x = 82, inside the 77 to 86 gap.
    rest(position >= 0 ? centre(position) : QPoint(ButtonX(3) - 5, 10));
    if (text.isEmpty()) {
        QTRY_VERIFY(!QToolTip::isVisible());  // a tip fades out after a short wait
    } else {
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), text);
    }
}

// Assistive tools see each drawn button as a push button they can read and press.
void ToolBarTest::buttonsAnswerAssistiveTools() {
    // The interface comes from the factory the strip installs in its constructor.
    QAccessibleInterface* strip = QAccessible::queryAccessibleInterface(bar.get());
    QVERIFY(strip != nullptr);
    QCOMPARE(strip->role(), QAccessible::ToolBar);
    QCOMPARE(strip->text(QAccessible::Name), QString("Toolbar"));
    // One accessible child per table row.
    QCOMPARE(strip->childCount(), int(std::size(ToolButtons)));
    bar->Item(5).Enabled = false;

    QAccessibleInterface* next = strip->child(4);
    QCOMPARE(next->role(), QAccessible::Button);
    // Name is the command's name alone; Description is the tooltip, key included.
    QCOMPARE(next->text(QAccessible::Name), QString("Next Difference"));
    QCOMPARE(next->text(QAccessible::Description), QString("Next Difference (Ctrl+N)"));
    QCOMPARE(next->parent(), strip);
    // The same child must come back on every request.
    QCOMPARE(strip->child(4), next);
    QCOMPARE(strip->indexOfChild(next), 4);
    // Screen coordinates: the button's client position plus the border, mapped to global.
    const QPoint topLeft = bar->mapToGlobal(QPoint(ButtonX(4), ButtonTop) + BorderOffset);
    QCOMPARE(next->rect(), QRect(topLeft, QSize(ButtonWidth, ButtonHeight)));
    const QPoint centre = next->rect().center();
    QCOMPARE(strip->childAt(centre.x(), centre.y()), next);
    QVERIFY(!next->state().disabled);
    // Item 5 was disabled before its state was read.
    QVERIFY(strip->child(5)->state().disabled);

    QSignalSpy issued(bar.get(), &TToolBar::CommandIssued);
    // Pressing the disabled Prev Difference must post nothing, so the one command seen comes from
    // Next Difference.
    strip->child(5)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    next->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(issued.count(), 1);
    QCOMPARE(issued.at(0).at(0).toInt(), CM_NEXTDIFF);
}

#include "tool_bar_test.moc"
