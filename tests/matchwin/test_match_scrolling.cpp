/*
 * Drives the New and the Old match window of one comparison through keys, commands, the scroll
 * bar, the mouse and the wheel, and checks that a move in one reaches the other through the shared
 * MatchWindowTable. init opens both windows in a shown MDI area and paints them, so that their
 * ranges come from the listing. cleanup tears them down and checks that no top-level widget is
 * left. A few tests step outside the pair: the composite setting, a frame that routes commands to
 * the active window, and the table on its own.
 */
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <memory>

#include "app/frame_window.h"
#include "common/command_ids.h"
#include "matchwin/match_window_table.h"
#include "matchwin_fixture.h"

namespace zw {
namespace {

using test::OpenComparison;

using test::Lines;

// Rows of both windows: 0-9 common, 10-12 three lines changed into one (the New side padded),
// 13-22 common, 23 one line added (the Old side padded), 24-33 common; 34 rows in all.
const std::string OldFile = Lines("same ", 0, 10) + Lines("old ", 1, 3) + Lines("same ", 10, 20);
// The Old file has 33 lines and the New file has 32; padding the Old side for the one added line
// makes the 34 rows both windows share.
const std::string NewFile = Lines("same ", 0, 10) + Lines("new ", 1, 1) + Lines("same ", 10, 10) +
                            Lines("added ", 1, 1) + Lines("same ", 20, 10);
// This is also the last scroll position: End puts row 34 on top, where no rows are left to show.
constexpr qint64 ListingRowCount = 34;

// Steps below 1000 are command identifiers, the others keys.
void Run(TMatchWindow& window, const QList<int>& steps) {
    for (int step : steps) {
        // Qt's special keys have codes far above 1000, while printable ones such as Key_A (65)
        // fall below it and would be read as commands.
        if (step < 1000) {
            // A command the window does not take itself fails the test at once.
            QVERIFY(window.HandleCommand(step));
        } else {
            QTest::keyClick(&window, static_cast<Qt::Key>(step));
        }
    }
}

}  // namespace

class MatchScrollingTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void otherWindowFollows_data();
    void otherWindowFollows();
    void pagesFollowEachWindowsOwnHeight();
    void thumbDragMovesOnlyTheThumbsUntilLetGo();
    void closedWindowIsNeverReached();
    void compositeWindowMovesAlone();
    void frameOffersNavigationToTheActiveWindow();
    void dragBeyondTheEdgeScrollsThisWindowAlone();
    void wheelScrollsByLinesInStep();
    void keysOutsideTheTableDoNothing();
    void pageStepsFollowTheClientSize();
    void resizeReturnsToTheFirstColumn();
    void tableSlotsEmptyWhenTheirWindowGoes();

private:
    TMatchWindow* Open(MatchSide side);
    // Any side other than Old, Composite included, maps to the New window.
    TMatchWindow& Window(MatchSide side) const {
        return side == MatchSide::Old ? *OldWindow : *NewWindow;
    }

    std::unique_ptr<OpenComparison> Comparison;
    std::unique_ptr<QMdiArea> Area;
    // Both windows enter this table through their context, and a move in one reaches the other
    // through it.
    MatchWindowTable Windows;
    TMatchWindow* NewWindow = nullptr;
    TMatchWindow* OldWindow = nullptr;
};

// A two-window comparison, as Match Files makes it: the New window first, then the Old one,
// side by side.
void MatchScrollingTest::init() {
    Comparison = std::make_unique<OpenComparison>(OldFile, NewFile);
    Area = std::make_unique<QMdiArea>();
    Area->resize(640, 300);
    Area->show();
    NewWindow = Open(MatchSide::New);
    OldWindow = Open(MatchSide::Old);
    // Tiling resizes both windows after their first paint; painting again lets each recompute its
    // range before YRange is checked against 34 rows.
    Area->tileSubWindows();
    for (TMatchWindow* window : {NewWindow, OldWindow})
        window->viewport()->grab();  // settle the ranges
    QCOMPARE(NewWindow->Scroller().YRange, ListingRowCount);
    QCOMPARE(OldWindow->Scroller().YRange, ListingRowCount);
}

TMatchWindow* MatchScrollingTest::Open(MatchSide side) {
    MatchContext context = Comparison->Context();
    context.Windows = &Windows;
    auto* window = new TMatchWindow(context, side, QStringLiteral("window"), *Area);
    if (window->SetupWindow().Kind != MatchOutcome::Result::Completed) return window;
    window->SubWindow()->show();
    window->viewport()->grab();  // the first paint takes the range from the listing
    return window;
}

void MatchScrollingTest::cleanup() {
    // The area goes first, taking the windows with it, before the comparison they were set up
    // from.
    Area.reset();
    Comparison.reset();
    // Replaced menu bars go at the next turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(QApplication::topLevelWidgets(), QWidgetList());
}

void MatchScrollingTest::otherWindowFollows_data() {
    QTest::addColumn<MatchSide>("sender");
    QTest::addColumn<QList<int>>("steps");
    QTest::addColumn<qint64>("row");
    QTest::addColumn<qint64>("column");
    QTest::newRow("arrows in Old")
        << MatchSide::Old << QList<int>{Qt::Key_Down, Qt::Key_Down, Qt::Key_Right} << qint64{2}
        << qint64{1};
    QTest::newRow("arrow up in New")
        << MatchSide::New << QList<int>{Qt::Key_Down, Qt::Key_Up} << qint64{0} << qint64{0};
    QTest::newRow("End in New shows no rows")
        << MatchSide::New << QList<int>{Qt::Key_End} << ListingRowCount << qint64{0};
    QTest::newRow("Home in Old") << MatchSide::Old
                                 << QList<int>{Qt::Key_Right, Qt::Key_End, Qt::Key_Home}
                                 << qint64{0} << qint64{0};
    // From the top, the next difference puts row 9 on top, one row above the changed rows 10-12,
    // and a second one gives 22, above the added row 23. Next match puts the first common row, 13,
    // on top.
    QTest::newRow("next difference in New")
        << MatchSide::New << QList<int>{CM_NEXTDIFF} << qint64{9} << qint64{0};
    QTest::newRow("next difference twice in Old")
        << MatchSide::Old << QList<int>{CM_NEXTDIFF, CM_NEXTDIFF} << qint64{22} << qint64{0};
    QTest::newRow("next match in Old")
        << MatchSide::Old << QList<int>{CM_NEXTMATCH} << qint64{13} << qint64{0};
    // From the end, the previous difference is row 23's at 22, and the previous match is the last
    // common block at 24.
    QTest::newRow("prev difference from the end in New")
        << MatchSide::New << QList<int>{Qt::Key_End, CM_PREVDIFF} << qint64{22} << qint64{0};
    QTest::newRow("prev match from the end in Old")
        << MatchSide::Old << QList<int>{Qt::Key_End, CM_PREVMATCH} << qint64{24} << qint64{0};
    QTest::newRow("first difference from the end in Old")
        << MatchSide::Old << QList<int>{Qt::Key_End, CM_FIRSTDIFF} << qint64{9} << qint64{0};
    QTest::newRow("last difference from the top in New")
        << MatchSide::New << QList<int>{CM_LASTDIFF} << qint64{22} << qint64{0};
    QTest::newRow("last difference from past it in Old")
        << MatchSide::Old << QList<int>{Qt::Key_End, CM_LASTDIFF} << qint64{22} << qint64{0};
    // Navigation resets the column: after Right, Next Match still ends at column 0.
    QTest::newRow("navigation returns to the first column")
        << MatchSide::New << QList<int>{Qt::Key_Right, CM_NEXTMATCH} << qint64{13} << qint64{0};
}

// A scroll or a navigation command in either window moves both to the same rows.
void MatchScrollingTest::otherWindowFollows() {
    QFETCH(MatchSide, sender);
    QFETCH(QList<int>, steps);
    QFETCH(qint64, row);
    QFETCH(qint64, column);
    Run(Window(sender), steps);
    for (MatchSide side : {MatchSide::Old, MatchSide::New}) {
        QCOMPARE(Window(side).Scroller().YPos, row);
        QCOMPARE(Window(side).Scroller().XPos, column);
    }
}

// The Page Down passed on moves the other window by its own page.
void MatchScrollingTest::pagesFollowEachWindowsOwnHeight() {
    // Heights of 150 and 280 pixels give different pages, so each window moves by its own YPage.
    NewWindow->SubWindow()->resize(300, 150);
    OldWindow->SubWindow()->resize(300, 280);
    QVERIFY(NewWindow->Scroller().YPage != OldWindow->Scroller().YPage);
    OldWindow->verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCOMPARE(OldWindow->Scroller().YPos, OldWindow->Scroller().YPage);
    QCOMPARE(NewWindow->Scroller().YPos, NewWindow->Scroller().YPage);
}

void MatchScrollingTest::thumbDragMovesOnlyTheThumbsUntilLetGo() {
    QScrollBar* bar = OldWindow->verticalScrollBar();
    // While the thumb is held, only the New window's thumb follows to 20; neither view moves until
    // the thumb is let go.
    bar->setSliderDown(true);
    bar->setSliderPosition(20);
    QCOMPARE(NewWindow->verticalScrollBar()->sliderPosition(), 20);
    QCOMPARE(OldWindow->Scroller().YPos, 0);
    QCOMPARE(NewWindow->Scroller().YPos, 0);
    bar->setSliderDown(false);
    QCOMPARE(OldWindow->Scroller().YPos, 20);
    QCOMPARE(NewWindow->Scroller().YPos, 20);
}

void MatchScrollingTest::closedWindowIsNeverReached() {
    QPointer<TMatchWindow> closed = NewWindow;
    // Closing deletes the window later; once the pointer clears, its table slot is empty and the
    // Old window moves alone, from row 1 to row 9.
    NewWindow->SubWindow()->close();
    QTRY_VERIFY(closed.isNull());
    QCOMPARE(Windows.Window(MatchSide::New), nullptr);
    Run(*OldWindow, {Qt::Key_Down, CM_NEXTDIFF});
    QCOMPARE(OldWindow->Scroller().YPos, 9);
}

void MatchScrollingTest::compositeWindowMovesAlone() {
    // Set after both windows are open, the composite setting already keeps the Old window's moves
    // from the New window.
    Comparison->Options.Composite = 1;
    Run(*OldWindow, {Qt::Key_Down, Qt::Key_Right, CM_NEXTDIFF});
    QCOMPARE(OldWindow->Scroller().YPos, 9);
    QCOMPARE(NewWindow->Scroller().YPos, 0);
    QCOMPARE(NewWindow->Scroller().XPos, 0);
}

void MatchScrollingTest::frameOffersNavigationToTheActiveWindow() {
    TMatchFrameWindow frame(Comparison->Options, Comparison->State, QString(), false);
    MatchContext context = Comparison->Context();
    context.Windows = &Windows;
    std::vector<TMatchWindow*> windows;
    for (MatchSide side : {MatchSide::New, MatchSide::Old}) {
        windows.push_back(
            new TMatchWindow(context, side, QStringLiteral("window"), *frame.MdiClient()));
        QCOMPARE(windows.back()->SetupWindow().Kind, MatchOutcome::Result::Completed);
        windows.back()->SubWindow()->show();
    }
    frame.MdiClient()->setActiveSubWindow(windows[0]->SubWindow());
    // The frame sends Next Difference to the active New window, and the Old window follows it to
    // row 9.
    frame.Command(CM_NEXTDIFF);
    QCOMPARE(windows[0]->Scroller().YPos, 9);
    QCOMPARE(windows[1]->Scroller().YPos, 9);
}

// Holding the button with the pointer below the view creeps down, in this window only.
void MatchScrollingTest::dragBeyondTheEdgeScrollsThisWindowAlone() {
    QWidget* view = OldWindow->viewport();
    // The pointer is 40 pixels below the viewport; holding the button there keeps scrolling, and
    // 150 ms after release the view has not moved further.
    const QPoint below(10, view->height() + 40);
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(view, below);
    QTRY_VERIFY(OldWindow->Scroller().YPos >= 3);
    QTest::mouseRelease(view, Qt::LeftButton, {}, below);
    const std::int64_t stopped = OldWindow->Scroller().YPos;
    QTest::qWait(150);
    QCOMPARE(OldWindow->Scroller().YPos, stopped);
    QCOMPARE(NewWindow->Scroller().YPos, 0);
}

void MatchScrollingTest::wheelScrollsByLinesInStep() {
    const auto turn = [this](int delta) {
        QWheelEvent event(QPointF(10, 10),
                          QPointF(OldWindow->viewport()->mapToGlobal(QPoint(10, 10))), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(OldWindow->viewport(), &event);
    };
    const qint64 lines = QApplication::wheelScrollLines();
    // One notch down, a delta of -120, moves both windows by the system's wheel lines. A half
    // notch up moves nothing until the second half completes it, and then both windows return to
    // 0.
    turn(-QWheelEvent::DefaultDeltasPerStep);
    QCOMPARE(OldWindow->Scroller().YPos, lines);
    QCOMPARE(NewWindow->Scroller().YPos, lines);
    turn(QWheelEvent::DefaultDeltasPerStep / 2);  // half a notch waits for the other half
    QCOMPARE(OldWindow->Scroller().YPos, lines);
    turn(QWheelEvent::DefaultDeltasPerStep / 2);
    QCOMPARE(OldWindow->Scroller().YPos, 0);
    QCOMPARE(NewWindow->Scroller().YPos, 0);
}

// F1 asks the frame for help unless Shift is held; keys outside the table change nothing.
void MatchScrollingTest::keysOutsideTheTableDoNothing() {
    // CommandIssued is how a key reaches the frame. Shift+F1, A and Return emit nothing, while
    // plain F1 emits CM_HELPCONTENTS, which HandleCommand itself declines.
    QSignalSpy commands(OldWindow, &TMatchWindow::CommandIssued);
    QTest::keyClick(OldWindow, Qt::Key_F1, Qt::ShiftModifier);
    QTest::keyClick(OldWindow, Qt::Key_A);
    QTest::keyClick(OldWindow, Qt::Key_Return);
    QCOMPARE(commands.count(), 0);
    QCOMPARE(OldWindow->Scroller().YPos, 0);
    QCOMPARE(OldWindow->Scroller().XPos, 0);
    QTest::keyClick(OldWindow, Qt::Key_F1);
    QCOMPARE(commands.count(), 1);
    QCOMPARE(commands.at(0).at(0).toInt(), CM_HELPCONTENTS);
    QVERIFY(!OldWindow->HandleCommand(CM_HELPCONTENTS));  // left to the frame
}

void MatchScrollingTest::pageStepsFollowTheClientSize() {
    for (QSize size : {QSize(300, 200), QSize(500, 120), QSize(200, 60)}) {
        OldWindow->SubWindow()->resize(size);
        const MatchGeometry& geometry = OldWindow->Scroller();
        const QSize client = OldWindow->viewport()->size();
        // With 8-pixel cells, a width of 799 pixels gives (799 + 1) / 8 - 1 = 99 columns, and the
        // result is never below 1.
        QCOMPARE(geometry.YPage,
                 std::max<std::int64_t>(1, (client.height() + 1) / geometry.YUnit - 1));
        QCOMPARE(geometry.XPage,
                 std::max<std::int64_t>(1, (client.width() + 1) / geometry.XUnit - 1));
    }
}

// The first range computation after a resize returns to the first column, keeping the row.
void MatchScrollingTest::resizeReturnsToTheFirstColumn() {
    Run(*OldWindow, {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down});
    // Widening by 20 pixels marks a rescroll and clears RangeSet. The paint forced by grab brings
    // the window back to column 0 on row 1, while the New window, which is not resized, keeps
    // column 2.
    OldWindow->SubWindow()->resize(OldWindow->SubWindow()->size() + QSize(20, 0));
    QVERIFY(Comparison->State.RescrollPending);
    QVERIFY(!OldWindow->Scroller().RangeSet);
    OldWindow->viewport()->grab();
    QVERIFY(!Comparison->State.RescrollPending);
    QCOMPARE(OldWindow->Scroller().XPos, 0);
    QCOMPARE(OldWindow->Scroller().YPos, 1);
    QCOMPARE(NewWindow->Scroller().XPos, 2);  // not resized: keeps its column
}

void MatchScrollingTest::tableSlotsEmptyWhenTheirWindowGoes() {
    // The table is tested alone with plain widgets: destroying one empties its slot so that Others
    // drops it, and a new widget can then take the slot.
    MatchWindowTable table;
    auto first = std::make_unique<QWidget>();
    auto second = std::make_unique<QWidget>();
    table.Enter(MatchSide::New, first.get());
    table.Enter(MatchSide::Old, second.get());
    QCOMPARE(table.Others(second.get()), std::vector<QWidget*>{first.get()});
    first.reset();
    QCOMPARE(table.Window(MatchSide::New), nullptr);
    QVERIFY(table.Others(second.get()).empty());
    auto replacement = std::make_unique<QWidget>();
    table.Enter(MatchSide::New, replacement.get());
    QCOMPARE(table.Others(second.get()), std::vector<QWidget*>{replacement.get()});
}

}  // namespace zw

QTEST_MAIN(zw::MatchScrollingTest)
#include "test_match_scrolling.moc"
