// The frame's status bar and the identical notice, from real comparisons of small files.
#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <memory>

#include "app/command_dialogs.h"
#include "app/file_commands.h"
#include "app/frame_window.h"
#include "app/match_session.h"
#include "common/command_ids.h"
#include "matchwin/match_window.h"
#include "tests/app/frame_test.h"
#include "tests/engine/engine_fixture.h"

namespace zw {
namespace {

// Lines "1" to "count", with line i replaced by "changed" for each i in `changed`.
std::string NumberedLines(int count, std::initializer_list<int> changed = {}) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
        const bool change = std::find(changed.begin(), changed.end(), i) != changed.end();
        text += (change ? std::string("changed") : std::to_string(i)) + '\n';
    }
    return text;
}

// Whether any pixel of the window's client area from row `fromRow` down is not white.
bool InkBelow(TMatchWindow& window, std::int64_t fromRow) {
    const QImage image = window.viewport()->grab().toImage();
    const int top = static_cast<int>(fromRow * window.Scroller().YUnit);
    for (int y = top; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).lightness() < 128) return true;
        }
    }
    return false;
}

}  // namespace

class StatusBarTest : public test::FrameTest {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void statusFollowsNavigation_data();
    void statusFollowsNavigation();
    void identicalFilesSaySo_data();
    void identicalFilesSaySo();

private:
    TMatchWindow* ActiveWindow() const;
};

void StatusBarTest::init() { OpenFrame({800, 400}); }

void StatusBarTest::cleanup() { CloseFrame(); }

TMatchWindow* StatusBarTest::ActiveWindow() const {
    return qobject_cast<TMatchWindow*>(Frame->MdiClient()->currentSubWindow()->widget());
}

void StatusBarTest::statusFollowsNavigation_data() {
    QTest::addColumn<bool>("composite");
    QTest::newRow("two windows") << false;
    QTest::newRow("composite") << true;
}

// Three changed lines far apart in 300: the number follows each command, the totals stay.
// The active window describes its current row to screen readers.
void StatusBarTest::statusFollowsNavigation() {
    QFETCH(bool, composite);
    Options.Composite = composite ? 1 : 0;
    Compare(NumberedLines(300), NumberedLines(300, {60, 150, 240}));
    const QString totals = QStringLiteral("3 differences: 3 lines deleted, 3 added");
    const auto status = [&totals](int k) {
        return QStringLiteral("Difference %1 of 3    ").arg(k) + totals;
    };
    QCOMPARE(Frame->StatusShown(), status(1));
    const std::pair<int, int> steps[] = {
        {CM_NEXTDIFF, 1}, {CM_NEXTDIFF, 2}, {CM_LASTDIFF, 3}, {CM_PREVDIFF, 2}, {CM_FIRSTDIFF, 1}};
    for (const auto& [command, k] : steps) {
        Frame->Command(command);
        QCOMPARE(Frame->StatusShown(), status(k));
        // A screen reader is told the first line of the difference, below its context row.
        QCOMPARE(ActiveWindow()->accessibleDescription(),
                 QStringLiteral("Old %1, deleted: %1").arg(90 * k - 30));
    }
    // Scrolled past the last difference only the totals are left.
    ActiveWindow()->Scroll({ScrollAxis::Vertical, ScrollCode::Bottom, 0});
    QCOMPARE(Frame->StatusShown(), totals);
    Frame->MdiClient()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(Frame->StatusShown(), QString());
}

void StatusBarTest::identicalFilesSaySo_data() {
    QTest::addColumn<QString>("newText");
    QTest::addColumn<bool>("ignoreCase");
    QTest::addColumn<QString>("status");
    const QString same = QStringLiteral("The files are identical");
    const QString underOptions = same + QStringLiteral(" under the current options");
    QTest::newRow("same bytes") << "alpha\nbeta\ngamma\n" << false << same;
    QTest::newRow("same bytes, ignoring case") << "alpha\nbeta\ngamma\n" << true << same;
    QTest::newRow("case differs, ignoring case") << "alpha\nBETA\ngamma\n" << true << underOptions;
    QTest::newRow("case differs") << "alpha\nBETA\ngamma\n"
                                  << false << "1 difference: 1 line deleted, 1 added";
}

void StatusBarTest::identicalFilesSaySo() {
    QFETCH(QString, newText);
    QFETCH(bool, ignoreCase);
    QFETCH(QString, status);
    Options.IgnoreCase = ignoreCase ? 1 : 0;
    Compare("alpha\nbeta\ngamma\n", newText.toStdString());
    // A difference puts its number in front of the totals.
    QVERIFY2(Frame->StatusShown().endsWith(status), qPrintable(Frame->StatusShown()));
    // The notice stands below the listing's rows in every window; a listing with a
    // difference leaves that area blank.
    const bool identical = status.startsWith(QStringLiteral("The files"));
    for (QMdiSubWindow* sub : Frame->MdiClient()->subWindowList()) {
        auto* window = qobject_cast<TMatchWindow*>(sub->widget());
        QCOMPARE(InkBelow(*window, 3), identical);
    }
}

}  // namespace zw

QTEST_MAIN(zw::StatusBarTest)
#include "status_bar_test.moc"
