/*
 * Checks the frame window without real comparisons. Session transitions are driven straight on
 * SessionState, and match windows are StandInWindow children added to the MDI area. Results are
 * read back from the menu bar, the toolbar buttons and window geometry. init builds and shows a
 * frame with a help path in a temporary directory. cleanup destroys it and requires that the frame
 * reports itself gone and that no top-level widget remains. The last tests call the free geometry
 * helpers directly with fixed desktop rectangles.
 */
#include "app/frame_window.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/frame_geometry.h"
#include "app/frame_menus.h"
#include "app/help_window.h"
#include "common/command_ids.h"
#include "stand_in_window.h"
#include "toolbar/tool_bar.h"

using zw::test::StandInWindow;

namespace zw {
namespace {

// "1" for each enabled toolbar button, "0" for each disabled one, in button order.
QString ButtonMask(TToolBar& toolBar) {
    QString mask;
    for (std::size_t i = 0; i < toolBar.ItemCount(); ++i)
        mask += toolBar.Item(i).Enabled ? u'1' : u'0';
    return mask;
}

// Also false when the id is in none of the current menus, so a missing item reads as disabled.
bool MenuItemEnabled(const TMatchFrameWindow& frame, int id) {
    const QAction* item = FindMenuItem(*frame.menuBar(), id);
    return item != nullptr && item->isEnabled();
}

// Titles of the top-level popups, used to tell the main menu from the match menu.
QStringList PopupTitles(const TMatchFrameWindow& frame) {
    QStringList titles;
    for (const QAction* popup : frame.menuBar()->actions()) titles << popup->text();
    return titles;
}

// Returns the first top-level THelpWindow, or null when there is none.
THelpWindow* FindHelpWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* help = qobject_cast<THelpWindow*>(window)) return help;
    }
    return nullptr;
}

// The main menu lacks Edit, View and Window, which the match menu adds.
const QStringList kMainMenuTitles{"&File", "&Action", "&Options", "&Help"};
const QStringList kMatchMenuTitles{"&File",    "&Edit",   "&Action", "&View",
                                   "&Options", "&Window", "&Help"};

}  // namespace

class FrameWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsWithOnlyTheOpenCommands();
    void commandStatesFollowTheSession_data();
    void commandStatesFollowTheSession();
    void matchMenuWhileMatchWindowsExist();
    void menuItemsShowTheirKeys_data();
    void menuItemsShowTheirKeys();
    void windowListNamesTheMatchWindows();
    void childWindowKeysStepAndClose();
    void mdiClientStaysBelowTheToolBar();
    void focusedWindowAnswersFirst();
    void toolBarClickReachesTheCommand();
    void tilesTheMatchWindows_data();
    void tilesTheMatchWindows();
    void helpOpensOnF1AndGoesWithTheFrame();
    void initialGeometryFromTheDesktop_data();
    void initialGeometryFromTheDesktop();
    void rememberedPlaceClippedToTheDesktop_data();
    void rememberedPlaceClippedToTheDesktop();

private:
    StandInWindow* AddMatchWindow(const QString& title);

    // Holds the help file's path; the file exists only in the test that writes it.
    QTemporaryDir Dir;
    Settings Options;
    SessionState State;
    std::unique_ptr<TMatchFrameWindow> Frame;
};

void FrameWindowTest::init() {
    Options = Settings();
    State = SessionState();
    Frame = std::make_unique<TMatchFrameWindow>(Options, State, Dir.filePath("zwilin.hlp"),
                                                /*showSplash=*/false);
    Frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(Frame.get()));
}

void FrameWindowTest::cleanup() {
    Frame.reset();
    // Destroying the frame clears FrameAlive in the shared state.
    QVERIFY(!State.FrameAlive);
    // Replaced menu bars and closed windows go at the next turn of the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(QApplication::topLevelWidgets(), QWidgetList());
}

// Activating the new sub-window brings in the match menu, which the menu tests rely on.
StandInWindow* FrameWindowTest::AddMatchWindow(const QString& title) {
    auto* window = new StandInWindow(*Frame, title);
    QMdiSubWindow* sub = Frame->MdiClient()->addSubWindow(window);
    sub->show();
    Frame->MdiClient()->setActiveSubWindow(sub);
    return window;
}

void FrameWindowTest::startsWithOnlyTheOpenCommands() {
    QVERIFY(State.FrameAlive);
    QCOMPARE(PopupTitles(*Frame), kMainMenuTitles);
    // Only Open Old and Open New are on; the mask has one character per button in toolbar order.
    QCOMPARE(ButtonMask(*Frame->GetToolBar()), QString("11000000000"));
    QVERIFY(!MenuItemEnabled(*Frame, CM_CLOSEBOTH));
    QVERIFY(!MenuItemEnabled(*Frame, CM_MATCHFILES));
    QVERIFY(MenuItemEnabled(*Frame, CM_OPENOLD));
    QCOMPARE(FindMenuItem(*Frame->menuBar(), CM_EXIT)->text(), QString("E&xit"));
}

void FrameWindowTest::commandStatesFollowTheSession_data() {
    QTest::addColumn<bool>("oldOpen");
    QTest::addColumn<bool>("newOpen");
    QTest::addColumn<bool>("started");  // Match Files began
    QTest::addColumn<bool>("held");     // a comparison is being prepared
    QTest::addColumn<bool>("matchMenu");
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<bool>("closeBoth");
    QTest::addColumn<bool>("matchFiles");

    // Each row gives the transitions to apply, then the expected buttons, the Close Both item and
    // the Match Files item.
    QTest::newRow("nothing open") << false << false << false << false << false << "11000000000"
                                  << false << false;
    QTest::newRow("old open") << true << false << false << false << false << "11100000000" << true
                              << false;
    QTest::newRow("new open") << false << true << false << false << false << "11100000000" << true
                              << false;
    QTest::newRow("both open, ready")
        << true << true << false << false << false << "11110000000" << true << true;
    // Once a comparison is shown, Match Files (the fourth character) goes grey and the buttons
    // after it come on; Close Both stays on.
    QTest::newRow("comparison shown")
        << true << true << true << false << true << "11101111111" << true << false;
    // With the match menu loaded but no run started, the buttons stay as in the shown row and
    // Match Files is offered again.
    QTest::newRow("shown, ready again")
        << true << true << false << false << true << "11101111111" << true << true;
    // Held commands grey every button and disable the menu bar as a whole, while the Close Both
    // item itself stays enabled.
    QTest::newRow("comparison running: every button grey")
        << true << true << true << true << false << "00000000000" << true << false;
    QTest::newRow("running with its windows made: still grey")
        << true << true << true << true << true << "00000000000" << true << false;
}

void FrameWindowTest::commandStatesFollowTheSession() {
    QFETCH(bool, oldOpen);
    QFETCH(bool, newOpen);
    QFETCH(bool, started);
    QFETCH(bool, held);
    QFETCH(bool, matchMenu);
    QFETCH(QString, buttons);
    QFETCH(bool, closeBoth);
    QFETCH(bool, matchFiles);

    // Only the session's transitions, no explicit refresh: the frame follows them.
    if (oldOpen) State.FileOpened(FileRole::Old);
    if (newOpen) State.FileOpened(FileRole::New);
    if (started) State.ComparisonStarted();
    if (held) State.HoldCommands(true);
    // Loading the match menu stands in for a match window appearing.
    if (matchMenu) Frame->SwitchMenu(kMatchMenu, kMatchWindowList);

    TToolBar& toolBar = *Frame->GetToolBar();
    QCOMPARE(ButtonMask(toolBar), buttons);
    QCOMPARE(toolBar.ItemFor(CM_OPENOLD)->Alternate, oldOpen);
    QCOMPARE(toolBar.ItemFor(CM_OPENNEW)->Alternate, newOpen);
    QCOMPARE(MenuItemEnabled(*Frame, CM_CLOSEBOTH), closeBoth);
    QCOMPARE(MenuItemEnabled(*Frame, CM_MATCHFILES), matchFiles);
    // The menu bar as a whole is off exactly while commands are held.
    QCOMPARE(Frame->menuBar()->isEnabled(), !held);
}

void FrameWindowTest::matchMenuWhileMatchWindowsExist() {
    State.FileOpened(FileRole::Old);
    State.FileOpened(FileRole::New);
    State.ComparisonShown();
    QPointer<StandInWindow> first = AddMatchWindow("Old");
    QCOMPARE(PopupTitles(*Frame), kMatchMenuTitles);
    QCOMPARE(Frame->WindowListPosition(), kMatchWindowList);

    // Activating the other window loads the menu afresh, undoing a grayed Open Old.
    FindMenuItem(*Frame->menuBar(), CM_OPENOLD)->setEnabled(false);
    QPointer<StandInWindow> second = AddMatchWindow("New");
    QVERIFY(MenuItemEnabled(*Frame, CM_OPENOLD));

    // Closing goes through the sub-window. Deletion is deferred, so QTRY waits for the QPointer to
    // clear.
    second->parentWidget()->close();
    QTRY_VERIFY(second.isNull());
    QCOMPARE(PopupTitles(*Frame), kMatchMenuTitles);

    first->parentWidget()->close();
    QTRY_VERIFY(first.isNull());
    // Only when the last match window goes does the main menu come back, with window list position
    // 0 and Match Files offered again.
    QCOMPARE(PopupTitles(*Frame), kMainMenuTitles);
    QCOMPARE(Frame->WindowListPosition(), 0);
    QVERIFY(State.MatchReady());
    QVERIFY(!State.MatchShown());
    QVERIFY(MenuItemEnabled(*Frame, CM_MATCHFILES));
    QCOMPARE(ButtonMask(*Frame->GetToolBar()), QString("11110000000"));
}

void FrameWindowTest::menuItemsShowTheirKeys_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("text");
    QTest::newRow("Next Difference") << CM_NEXTDIFF << "&Next Difference\tCtrl-N";
    QTest::newRow("Prev Difference") << CM_PREVDIFF << "&Prev Difference\tCtrl-P";
    QTest::newRow("First Difference") << CM_FIRSTDIFF << "&First Difference\tCtrl-Shift-Home";
    QTest::newRow("Last Difference") << CM_LASTDIFF << "&Last Difference\tCtrl-Shift-End";
    QTest::newRow("Next Match") << CM_NEXTMATCH << "Next Match\tCtrl-Shift-N";
    QTest::newRow("Prev Match") << CM_PREVMATCH << "Prev Match\tCtrl-Shift-P";
    QTest::newRow("Help Contents") << CM_HELPCONTENTS << "&Contents\tF1";
    // A command without a key shows its text alone, with no tab.
    QTest::newRow("no key") << CM_CLOSEBOTH << "&Close Both";
}

// The match menu shows each command's key after a tab, which Qt draws as its accelerator.
void FrameWindowTest::menuItemsShowTheirKeys() {
    QFETCH(int, command);
    QFETCH(QString, text);
    State.FileOpened(FileRole::Old);
    State.FileOpened(FileRole::New);
    State.ComparisonShown();
    // The keys are checked in the match menu, which needs a match window.
    AddMatchWindow("Old");
    QCOMPARE(PopupTitles(*Frame), kMatchMenuTitles);
    QCOMPARE(FindMenuItem(*Frame->menuBar(), command)->text(), text);
}

void FrameWindowTest::windowListNamesTheMatchWindows() {
    AddMatchWindow("old.txt");
    AddMatchWindow("new.txt");
    QMenu* windowMenu = Frame->menuBar()->actions().at(kMatchWindowList)->menu();
    // aboutToShow is emitted by hand, as opening the menu would do. The checkable items are the
    // window entries, numbered from &1 in the order the windows were added.
    for (int opening = 0; opening < 2; ++opening) {  // a second opening must not add them twice
        emit windowMenu->aboutToShow();
        QStringList listed;
        for (const QAction* item : windowMenu->actions()) {
            if (item->isCheckable()) listed << item->text();
        }
        QCOMPARE(listed, QStringList({"&1 old.txt", "&2 new.txt"}));
    }
    // Closing all children brings back the main menu; QTRY waits for the deferred deletions.
    Frame->Command(CM_CLOSECHILDREN);
    QTRY_COMPARE(PopupTitles(*Frame), kMainMenuTitles);
}

void FrameWindowTest::childWindowKeysStepAndClose() {
    StandInWindow* old = AddMatchWindow("old.txt");
    StandInWindow* fresh = AddMatchWindow("new.txt");
    QMdiArea* client = Frame->MdiClient();
    // The window added last is the active one.
    QCOMPARE(client->activeSubWindow()->widget(), fresh);
    // Ctrl+F6 steps to the next window, which with two windows is the other one; Ctrl+Shift+F6
    // steps back.
    QTest::keyClick(Frame.get(), Qt::Key_F6, Qt::ControlModifier);
    QCOMPARE(client->activeSubWindow()->widget(), old);
    QTest::keyClick(Frame.get(), Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(client->activeSubWindow()->widget(), fresh);

    // From inside the child, as when a match window has the focus.
    QTest::keyClick(fresh, Qt::Key_F4, Qt::ControlModifier);
    // The closed window is deleted only with the deferred deletes, so they are flushed before
    // counting.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(client->subWindowList().size(), 1);
    QCOMPARE(client->subWindowList().first()->widget(), old);
}

void FrameWindowTest::mdiClientStaysBelowTheToolBar() {
    // Two sizes, one wider and lower than the other, so the layout is checked after each resize
    // and not only at startup.
    for (const QSize size : {QSize(500, 400), QSize(900, 300)}) {
        Frame->resize(size);
        const QWidget* client = Frame->centralWidget();
        // QTRY is used because the layout settles on a later event. The MDI client starts 29
        // pixels down the central widget and takes the rest of its height.
        QTRY_COMPARE(Frame->MdiClient()->geometry(),
                     QRect(0, 29, client->width(), client->height() - 29));
        QCOMPARE(Frame->GetToolBar()->geometry().topLeft(), QPoint(0, 0));
        // The status bar takes the bottom of the frame, under the client.
        QCOMPARE(Frame->statusBar()->geometry().top(), client->geometry().bottom() + 1);
    }
}

void FrameWindowTest::focusedWindowAnswersFirst() {
    int closeBothRuns = 0;
    // Bind attaches a counting handler to Close Both, so no files are needed.
    Frame->Commands().Bind(CM_CLOSEBOTH, [&closeBothRuns] { ++closeBothRuns; });
    State.FileOpened(FileRole::Old);
    StandInWindow* window = AddMatchWindow("Old");

    FindMenuItem(*Frame->menuBar(), CM_NEXTDIFF)->trigger();
    Frame->Command(CM_CLOSEBOTH);
    // The active match window is offered both commands first, whether they come from a menu
    // trigger or a frame command; Close Both still runs the frame's handler once.
    QCOMPARE(window->Offered, QList<int>({CM_NEXTDIFF, CM_CLOSEBOTH}));
    QCOMPARE(closeBothRuns, 1);

    // Without a match window the navigation commands reach the frame, which ignores them.
    window->parentWidget()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // With no match window, Prev Difference goes to the frame and runs nothing bound, so the count
    // stays at 1.
    Frame->Command(CM_PREVDIFF);
    QCOMPARE(closeBothRuns, 1);
}

void FrameWindowTest::toolBarClickReachesTheCommand() {
    int openOldRuns = 0;
    Frame->Commands().Bind(CM_OPENOLD, [&openOldRuns] { ++openOldRuns; });
    TToolBar* toolBar = Frame->GetToolBar();
    // Clicks the centre of the first button, which is bound to Open Old. QTRY allows the command
    // to arrive on a later event.
    QTest::mouseClick(toolBar, Qt::LeftButton, {}, toolBar->Item(0).Rect.center());
    QTRY_COMPARE(openOldRuns, 1);
}

void FrameWindowTest::tilesTheMatchWindows_data() {
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("sideBySide");
    QTest::newRow("tile vertical") << CM_TILECHILDREN << true;
    QTest::newRow("tile horizontal") << CM_TILEHORIZONTAL << false;
}

void FrameWindowTest::tilesTheMatchWindows() {
    QFETCH(int, command);
    QFETCH(bool, sideBySide);
    // New is added first and Old second, so Old ends up as the active window.
    StandInWindow* newWindow = AddMatchWindow("New");
    StandInWindow* oldWindow = AddMatchWindow("Old");
    Frame->Command(command);

    const QRect area = Frame->MdiClient()->viewport()->rect();
    const QRect first = newWindow->parentWidget()->geometry();
    const QRect second = oldWindow->parentWidget()->geometry();
    // Together the two windows fill the viewport exactly without overlapping. Tiling vertically
    // keeps full height; tiling horizontally keeps full width.
    QCOMPARE(first.united(second), area);
    QVERIFY(!first.intersects(second));
    QCOMPARE(first.height() == area.height(), sideBySide);
    QCOMPARE(first.width() == area.width(), !sideBySide);
}

void FrameWindowTest::helpOpensOnF1AndGoesWithTheFrame() {
    // The help file is written only here, at the path given to the frame in init.
    QFile guide(Dir.filePath("zwilin.hlp"));
    QVERIFY(guide.open(QIODevice::WriteOnly));
    guide.write("<h1>Zwilline guide</h1>");
    guide.close();

    // Shift+F1 opens nothing; plain F1 opens the help.
    QTest::keyClick(Frame.get(), Qt::Key_F1, Qt::ShiftModifier);
    QVERIFY(FindHelpWindow() == nullptr);
    QTest::keyClick(Frame.get(), Qt::Key_F1);
    QPointer<THelpWindow> help = FindHelpWindow();
    QVERIFY(help);
    QVERIFY(help->isVisible());
    QVERIFY(help->toPlainText().contains("Zwilline guide"));
    // A first opening is centred on the frame.
    QCOMPARE(help->frameGeometry().center(), Frame->frameGeometry().center());

    // Esc closes it; moved by the user, it opens again where it was put.
    QTest::keyClick(help, Qt::Key_Escape);
    QVERIFY(!help->isVisible());
    // Moved 40 right and 30 down while hidden, so the next F1 must show it there rather than
    // centre it again.
    help->move(help->pos() + QPoint(40, 30));
    const QPoint placed = help->pos();
    QTest::keyClick(Frame.get(), Qt::Key_F1);
    QVERIFY(help->isVisible());
    QCOMPARE(help->pos(), placed);

    // Destroying the frame takes the help window with it, which the QPointer sees as null.
    Frame.reset();
    QVERIFY(help.isNull());
}

void FrameWindowTest::rememberedPlaceClippedToTheDesktop_data() {
    QTest::addColumn<QRect>("wanted");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("placed");
    // A desktop below a 30-pixel top panel, 1280 wide and 994 high, so its bottom edge is at 1024.
    const QRect desktop(0, 30, 1280, 994);
    QTest::newRow("inside stays") << QRect(100, 100, 800, 600) << desktop
                                  << QRect(100, 100, 800, 600);
    // Example: x 1000 plus width 800 ends at 1800, past 1280, so x becomes 1280 - 800 = 480 and
    // the size stays the same.
    QTest::newRow("off the right edge moves in")
        << QRect(1000, 100, 800, 600) << desktop << QRect(480, 100, 800, 600);
    QTest::newRow("under the top panel moves down")
        << QRect(10, 0, 800, 600) << desktop << QRect(10, 30, 800, 600);
    // A rectangle larger than the area in both directions becomes the area itself.
    QTest::newRow("larger than the screen shrinks")
        << QRect(-50, -50, 4000, 3000) << desktop << desktop;
    // Starting at 3000, far beyond the desktop, the rectangle is pulled back to x 480, the same as
    // one just over the edge; y 200 stays.
    QTest::newRow("on a screen that is gone")
        << QRect(3000, 200, 800, 600) << desktop << QRect(480, 200, 800, 600);
    // Clipped to the area it is given: y -10 rises to 0, and x 1900 stays because 1900 + 900 =
    // 2800 is within 1280 + 1920 = 3200.
    QTest::newRow("second screen's own area")
        << QRect(1900, -10, 900, 700) << QRect(1280, 0, 1920, 1080) << QRect(1900, 0, 900, 700);
}

void FrameWindowTest::rememberedPlaceClippedToTheDesktop() {
    QFETCH(QRect, wanted);
    QFETCH(QRect, available);
    QFETCH(QRect, placed);
    QCOMPARE(ClipToArea(wanted, available), placed);
}

void FrameWindowTest::initialGeometryFromTheDesktop_data() {
    QTest::addColumn<QRect>("desktop");
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<QPoint>("centre");
    // Expected frames are five sixths of the width and two thirds of the height, placed a twelfth
    // and a sixth in. For 640 by 480 that is 533 by 320 at 53, 80.
    QTest::newRow("640 x 480") << QRect(0, 0, 640, 480) << QRect(53, 80, 533, 320)
                               << QPoint(320, 240);
    // The desktop's offsets add on: -100 + 1024 / 12 = -15 and 50 + 768 / 6 = 178.
    QTest::newRow("offset desktop")
        << QRect(-100, 50, 1024, 768) << QRect(-15, 178, 853, 512) << QPoint(412, 434);
    QTest::newRow("second screen right of the first")
        << QRect(1920, 0, 1280, 1024) << QRect(2026, 170, 1066, 682) << QPoint(2560, 512);
    // 1048 * 2 / 3 rounds down to 698, and y is 32 + 1048 / 6 = 32 + 174 = 206.
    QTest::newRow("panel along the top")
        << QRect(0, 32, 1920, 1048) << QRect(160, 206, 1600, 698) << QPoint(960, 556);
    // Five sixths of 8000 overflows 16-bit arithmetic; the frame must still fit the desktop.
    QTest::newRow("wide desktop") << QRect(0, 0, 8000, 1200) << QRect(666, 200, 6666, 800)
                                  << QPoint(4000, 600);
}

void FrameWindowTest::initialGeometryFromTheDesktop() {
    QFETCH(QRect, desktop);
    QFETCH(QRect, frame);
    QFETCH(QPoint, centre);
    // The expected centre is the desktop's left plus half its width and its top plus half its
    // height, for example 412, 434 for the offset desktop.
    QCOMPARE(InitialFrameRect(desktop), frame);
    QCOMPARE(DesktopCentreOf(desktop), centre);
}

}  // namespace zw

QTEST_MAIN(zw::FrameWindowTest)
#include "frame_window_test.moc"
