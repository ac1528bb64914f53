/*
 * Drives one or two match windows over a fixed pair of files with simulated clicks, drags, keys
 * and commands, and checks the selected rows, the clipboard text and the painted highlight. Each
 * test function starts with OpenWindows, which builds the comparison, an MDI area and either one
 * Composite window or a New and an Old window, all given the same Windows table. Window finds an
 * opened window by side, and ClickRow turns a viewport row into a click point. cleanup tears
 * everything down after each test function and checks that no top-level widget is left.
 */
#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <memory>

#include "common/command_ids.h"
#include "matchwin/match_window_table.h"
#include "matchwin_fixture.h"

namespace zw {
namespace {

using test::OpenComparison;

// Under Ignore case "same 1" and "Same 1" pair up (a record with two texts); one CR LF line
// is replaced by two lines, so the Old window has a padding row. Two-window rows:
// 0 same 0 | 1 same 1 / Same 1 | 2 old 1 / new 1 | 3 padding / new 2 | 4 same 2.
const std::string OldFile = "same 0\nsame 1\nold 1\r\nsame 2\n";
const std::string NewFile = "same 0\nSame 1\nnew 1\nnew 2\nsame 2\n";

// Ignore case is what lets "same 1" and "Same 1" pair into one record; a non-zero Composite gives
// the single window that lists both files.
Settings Options(bool composite) {
    Settings options;
    options.IgnoreCase = true;
    options.Composite = composite ? 1 : 0;
    return options;
}

// Row counts from the top of the viewport, and Shift makes the click extend the selection from its
// anchor instead of starting a new one.
struct Click {
    int Row;
    bool Shift;
};

}  // namespace

class MatchSelectionTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void copiesTheSelectedRows_data();
    void copiesTheSelectedRows();
    void dragSelectsInBothWindowsAndSurvivesScrolling();
    void selectAllTakesEveryRow();
    void newListingClearsTheSelection();

private:
    void OpenWindows(bool composite);
    TMatchWindow* Open(MatchSide side);
    TMatchWindow& Window(MatchSide side) const;
    void ClickRow(TMatchWindow& window, Click click) const;

    std::unique_ptr<OpenComparison> Comparison;
    std::unique_ptr<QMdiArea> Area;
    MatchWindowTable Windows;
    std::vector<TMatchWindow*> Opened;
};

void MatchSelectionTest::OpenWindows(bool composite) {
    Comparison = std::make_unique<OpenComparison>(OldFile, NewFile, Options(composite));
    Area = std::make_unique<QMdiArea>();
    Area->resize(640, 300);
    Area->show();
    Opened.clear();
    if (composite) {
        Open(MatchSide::Composite);
    } else {
        Open(MatchSide::New);
        Open(MatchSide::Old);
    }
    Area->tileSubWindows();
}

TMatchWindow* MatchSelectionTest::Open(MatchSide side) {
    MatchContext context = Comparison->Context();
    context.Windows = &Windows;
    auto* window = new TMatchWindow(context, side, QStringLiteral("window"), *Area);
    // QCOMPARE returns from the function it sits in when it fails, which needs a void function;
    // the lambda provides one, so a failed setup is reported while Open still returns the window.
    [&] { QCOMPARE(window->SetupWindow().Kind, MatchOutcome::Result::Completed); }();
    window->SubWindow()->show();
    window->viewport()->grab();
    Opened.push_back(window);
    return window;
}

TMatchWindow& MatchSelectionTest::Window(MatchSide side) const {
    for (TMatchWindow* window : Opened) {
        if (window->Side == side) return *window;
    }
    // With no window of that side this falls back to the first opened, so in a composite run
    // asking for Old or New gives the composite window; Opened must not be empty here.
    return *Opened.front();
}

void MatchSelectionTest::ClickRow(TMatchWindow& window, Click click) const {
    // Two pixels below the row's top edge puts the click inside the row: with a YUnit of 16, row 3
    // lands at y 50. After scrolling, row 3 is the fourth row below the new top, not listing row
    // 3.
    const auto y = static_cast<int>(click.Row * window.Scroller().YUnit + 2);
    const Qt::KeyboardModifiers modifiers = click.Shift ? Qt::ShiftModifier : Qt::NoModifier;
    QTest::mousePress(window.viewport(), Qt::LeftButton, modifiers, QPoint(20, y));
    QTest::mouseRelease(window.viewport(), Qt::LeftButton, modifiers, QPoint(20, y));
}

void MatchSelectionTest::cleanup() {
    Opened.clear();
    Area.reset();
    Comparison.reset();
    // Flushes objects queued with deleteLater, so the check below sees only what really survives.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(QApplication::topLevelWidgets(), QWidgetList());
}

void MatchSelectionTest::copiesTheSelectedRows_data() {
    QTest::addColumn<bool>("composite");
    QTest::addColumn<MatchSide>("side");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("clipboard");
    QTest::newRow("Old window: its own texts, CR LF as LF, no padding row")
        << false << MatchSide::Old << 1 << 4 << CM_COPY << "same 1\nold 1\nsame 2\n";
    QTest::newRow("New window: its own texts of the same rows")
        << false << MatchSide::New << 1 << 4 << CM_COPY << "Same 1\nnew 1\nnew 2\nsame 2\n";
    QTest::newRow("selected from the bottom up")
        << false << MatchSide::New << 3 << 2 << CM_COPY << "new 1\nnew 2\n";
    QTest::newRow("padding row alone gives nothing")
        << false << MatchSide::Old << 3 << 3 << CM_COPY << "";
    // Rows 1-3 give two numbered lines because row 3 is the padding row; each number is
    // right-aligned in six columns and followed by a space.
    QTest::newRow("Old window with its number column")
        << false << MatchSide::Old << 1 << 3 << CM_COPYNUMBERED << "     2 same 1\n     3 old 1\n";
    QTest::newRow("New window with its number column")
        << false << MatchSide::New << 2 << 3 << CM_COPYNUMBERED << "     3 new 1\n     4 new 2\n";
    // In the composite window row 1 is the paired record, copied as its New text, and row 2 is the
    // deleted old 1.
    QTest::newRow("composite: the New text of a row with two texts")
        << true << MatchSide::Composite << 1 << 2 << CM_COPY << "Same 1\nold 1\n";
    // A line missing from one side gets six blanks in that column, so old 1 shows only Old number
    // 3 and new 1 only New number 3.
    QTest::newRow("composite with both number columns, as printed")
        << true << MatchSide::Composite << 1 << 3 << CM_COPYNUMBERED
        << "     2     2 Same 1\n     3       old 1\n           3 new 1\n";
}

void MatchSelectionTest::copiesTheSelectedRows() {
    QFETCH(bool, composite);
    QFETCH(MatchSide, side);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(int, command);
    QFETCH(QString, clipboard);
    OpenWindows(composite);
    TMatchWindow& window = Window(side);
    // Seeding the clipboard shows the command really writes it: the padding-row case must leave an
    // empty string, not this text.
    QApplication::clipboard()->setText(QStringLiteral("untouched"));
    ClickRow(window, {first, false});
    ClickRow(window, {last, true});
    QVERIFY(window.HandleCommand(command));
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
}

void MatchSelectionTest::dragSelectsInBothWindowsAndSurvivesScrolling() {
    OpenWindows(false);
    TMatchWindow& old = Window(MatchSide::Old);
    const auto unit = static_cast<int>(old.Scroller().YUnit);
    // Pressing on row 3 and releasing on row 1 selects 1-3 whichever way the drag runs, and both
    // windows must report that range.
    QTest::mousePress(old.viewport(), Qt::LeftButton, {}, QPoint(20, 3 * unit + 2));
    QTest::mouseMove(old.viewport(), QPoint(20, unit + 2));
    QTest::mouseRelease(old.viewport(), Qt::LeftButton, {}, QPoint(20, unit + 2));
    for (TMatchWindow* window : Opened) {
        QCOMPARE(window->Selection().First(), 1);
        QCOMPARE(window->Selection().Last(), 3);
    }
    // One Down key on the Old window scrolls the New window as well, and copying from New still
    // takes listing rows 1-3.
    QTest::keyClick(&old, Qt::Key_Down);
    QCOMPARE(Window(MatchSide::New).Scroller().YPos, 1);
    QVERIFY(Window(MatchSide::New).HandleCommand(CM_COPY));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("Same 1\nnew 1\nnew 2\n"));
    // A Shift+click after scrolling extends from the same anchor, counted in rows.
    ClickRow(old, {3, true});
    QCOMPARE(old.Selection().First(), 3);
    QCOMPARE(old.Selection().Last(), 4);
}

void MatchSelectionTest::selectAllTakesEveryRow() {
    OpenWindows(true);
    TMatchWindow& window = Window(MatchSide::Composite);
    QVERIFY(window.HandleCommand(CM_SELECTALL));
    // Six composite rows: the paired record takes one row, and old 1, new 1 and new 2 take one
    // each.
    QCOMPARE(window.Selection().First(), 0);
    QCOMPARE(window.Selection().Last(), 5);
    QVERIFY(window.HandleCommand(CM_COPY));
    QCOMPARE(QApplication::clipboard()->text(),
             QStringLiteral("same 0\nSame 1\nold 1\nnew 1\nnew 2\nsame 2\n"));
}

// The selection is drawn behind the text in the desktop's selection colour.
void MatchSelectionTest::newListingClearsTheSelection() {
    OpenWindows(true);
    TMatchWindow& window = Window(MatchSide::Composite);
    ClickRow(window, {0, false});
    const QColor highlight = window.palette().color(QPalette::Highlight);
    // A pixel two in from the right edge of row 0 lies past the text, so it shows the selection
    // colour behind it.
    QCOMPARE(window.viewport()->grab().toImage().pixelColor(window.viewport()->width() - 2, 2),
             highlight);
    // Setting the window up again builds a new listing, which must empty the selection and remove
    // the highlight.
    QCOMPARE(window.SetupWindow().Kind, MatchOutcome::Result::Completed);
    QVERIFY(window.Selection().Empty());
    QVERIFY(window.viewport()->grab().toImage().pixelColor(window.viewport()->width() - 2, 2) !=
            highlight);
}

}  // namespace zw

QTEST_MAIN(zw::MatchSelectionTest)
#include "test_match_selection.moc"
