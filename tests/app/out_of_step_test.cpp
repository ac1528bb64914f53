// The out-of-step notice: the anchored count made after a classic comparison, the notice
// in the status bar, and its button, from real comparisons of small files.
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <chrono>
#include <memory>
#include <thread>

#include "app/command_dialogs.h"
#include "app/file_commands.h"
#include "app/frame_window.h"
#include "app/match_session.h"
#include "app/out_of_step_check.h"
#include "app/out_of_step_notice.h"
#include "engine/listing_summary.h"
#include "tests/app/frame_test.h"
#include "tests/engine/engine_fixture.h"

namespace zw {
namespace {

// Lines that differ in more than a number, so that few of their keys collide.
std::string Lines(const std::string& prefix, int from, int count) {
    std::string text;
    for (int i = from; i < from + count; ++i) {
        text += prefix + " " + std::to_string(i) + " of " + std::to_string(i * 2654435761u) + "\n";
    }
    return text;
}

// 400 lines with 200 inserted after the first 100: with a look-ahead of 20 the classic
// matching never finds its way back, the anchored one marks the 200.
const std::string OldText = Lines("line", 0, 400);
const std::string InsertedText =
    Lines("line", 0, 100) + Lines("new", 0, 200) + Lines("line", 100, 300);

}  // namespace

class OutOfStepTest : public test::FrameTest {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void outOfStepRule_data();
    void outOfStepRule();
    void noticeFollowsTheCounts_data();
    void noticeFollowsTheCounts();
    void buttonSwitchesToAnchoredMatching();
    void closingTheComparisonTakesTheNoticeAway();
    void aCancelledCountReportsNothing();

private:
    std::int64_t ChangedLines() const;
    QWidget* Bar() const { return Frame->findChild<QWidget*>(QStringLiteral("OutOfStepBar")); }
};

void OutOfStepTest::init() {
    OpenFrame({1000, 400});
    Options.MaxCompare = 19;
}

void OutOfStepTest::cleanup() { CloseFrame(); }

std::int64_t OutOfStepTest::ChangedLines() const {
    const ListingSummary summary = SummariseListing(Session->MatchListing);
    return summary.Deleted + summary.Added;
}

void OutOfStepTest::outOfStepRule_data() {
    QTest::addColumn<qint64>("classic");
    QTest::addColumn<qint64>("anchored");
    QTest::addColumn<bool>("outOfStep");
    QTest::newRow("the moved block") << qint64{17863} << qint64{3605} << true;
    QTest::newRow("just under half and 100 fewer") << qint64{201} << qint64{100} << true;
    QTest::newRow("exactly half") << qint64{200} << qint64{100} << false;
    QTest::newRow("under half but only 99 fewer") << qint64{150} << qint64{51} << false;
    QTest::newRow("none against 100") << qint64{100} << qint64{0} << true;
    QTest::newRow("equal counts") << qint64{5000} << qint64{5000} << false;
    QTest::newRow("anchored marks more") << qint64{300} << qint64{900} << false;
}
void OutOfStepTest::outOfStepRule() {
    QFETCH(qint64, classic);
    QFETCH(qint64, anchored);
    QFETCH(bool, outOfStep);
    QCOMPARE(LooksOutOfStep(classic, anchored), outOfStep);
}

void OutOfStepTest::noticeFollowsTheCounts_data() {
    QTest::addColumn<QByteArray>("oldText");
    QTest::addColumn<QByteArray>("newText");
    QTest::addColumn<bool>("shown");
    QTest::newRow("insertion beyond the look-ahead")
        << QByteArray::fromStdString(OldText) << QByteArray::fromStdString(InsertedText) << true;
    // 150 lines changed in place: both matchings mark them all.
    QTest::newRow("a changed block that both matchings see")
        << QByteArray::fromStdString(OldText)
        << QByteArray::fromStdString(Lines("line", 0, 100) + Lines("other", 0, 150) +
                                     Lines("line", 250, 150))
        << false;
}
void OutOfStepTest::noticeFollowsTheCounts() {
    QFETCH(QByteArray, oldText);
    QFETCH(QByteArray, newText);
    QFETCH(bool, shown);
    QSignalSpy outOfStep(&Commands->StepNotice().Check(), &OutOfStepCheck::OutOfStep);
    QSignalSpy inStep(&Commands->StepNotice().Check(), &OutOfStepCheck::InStep);
    Compare(oldText.toStdString(), newText.toStdString());
    QTRY_COMPARE(outOfStep.size() + inStep.size(), 1);
    QCOMPARE(Bar()->isVisible(), shown);
    if (shown) {
        QCOMPARE(Frame->findChild<QLabel*>(QStringLiteral("OutOfStepText"))->text(),
                 OutOfStepText(200, ChangedLines()));
    }
}

// The button keeps the option on and shows the anchored listing at once; an anchored
// comparison is not checked again.
void OutOfStepTest::buttonSwitchesToAnchoredMatching() {
    QSignalSpy outOfStep(&Commands->StepNotice().Check(), &OutOfStepCheck::OutOfStep);
    Compare(OldText, InsertedText);
    QTRY_COMPARE(outOfStep.size(), 1);
    QVERIFY(ChangedLines() > 400);
    Frame->findChild<QPushButton*>(QStringLiteral("OutOfStepButton"))->click();
    QCOMPARE(Options.Anchored, 1);
    QVERIFY(State.SettingsChanged);
    QVERIFY(State.MatchShown());
    QCOMPARE(ChangedLines(), 200);
    QVERIFY(!Bar()->isVisible());
    QTest::qWait(100);
    QCOMPARE(outOfStep.size(), 1);
}

void OutOfStepTest::closingTheComparisonTakesTheNoticeAway() {
    QSignalSpy outOfStep(&Commands->StepNotice().Check(), &OutOfStepCheck::OutOfStep);
    Compare(OldText, InsertedText);
    QTRY_VERIFY(Bar()->isVisible());
    Commands->CloseBoth();
    QVERIFY(!State.MatchShown());
    QVERIFY(!Bar()->isVisible());
}

// A count stopped by the next comparison never reports, even when it had finished and its
// result was waiting in the event queue.
void OutOfStepTest::aCancelledCountReportsNothing() {
    OutOfStepCheck check;
    QSignalSpy outOfStep(&check, &OutOfStepCheck::OutOfStep);
    QSignalSpy inStep(&check, &OutOfStepCheck::InStep);
    Compare(OldText, InsertedText);
    Commands->StepNotice().ComparisonStarting();
    check.Start(Session->MatchEngine, Options, Session->OldPath, Session->NewPath, 600);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    check.Cancel();
    QTest::qWait(100);
    QCOMPARE(outOfStep.size() + inStep.size(), 0);
}

}  // namespace zw

QTEST_MAIN(zw::OutOfStepTest)
#include "out_of_step_test.moc"
