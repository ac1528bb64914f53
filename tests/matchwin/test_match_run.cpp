#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <memory>

#include "matchwin/cancel_dialog.h"
#include "matchwin_fixture.h"

namespace zw {
namespace {

using test::OpenComparison;

const std::string OldFile = test::Letters("ABCD") + "gone\n" + test::Letters("EFGH");
const std::string NewFile = test::Letters("ABCD") + "fresh\n" + test::Letters("EFGH");

// Many lines with a difference every fifty, so a pass has plenty of checks to stop at.
std::string ManyLines(char variant) {
    std::string text;
    for (int i = 0; i < 50000; ++i) {
        text += "line " + std::to_string(i);
        if (i % 50 == 0) text += variant;
        text += '\n';
    }
    return text;
}

TCancelDialog* OpenCancelDialog() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<TCancelDialog*>(widget);
        if (dialog != nullptr && dialog->isVisible()) return dialog;
    }
    return nullptr;
}

enum class CancelBy { Button, CloseBox, Escape };

void Cancel(CancelBy how) {
    TCancelDialog* dialog = OpenCancelDialog();
    QVERIFY(dialog != nullptr);
    switch (how) {
        case CancelBy::Button:
            dialog->findChild<QPushButton*>()->click();
            break;
        case CancelBy::CloseBox:
            dialog->close();
            break;
        case CancelBy::Escape:
            QTest::keyClick(dialog, Qt::Key_Escape);
            break;
    }
}

}  // namespace

class MatchRunTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void completedPassSetsRange_data();
    void completedPassSetsRange();
    void cancelStopsThePass_data();
    void cancelStopsThePass();
    void quitRequestStopsThePassThenQuits();
    void windowsStayOpenWhileAPassRuns();
    void progressPumpsEventsAtMostEveryInterval();
    void boxAppearsOnlyAfterTheDelay();
    void barFollowsTheEnginePosition();
    void keyBarFollowsTheBytesRead();
    void boxNamesThePass_data();
    void boxNamesThePass();
    void fileChangedSinceKeyPassFails();
    void shownWindowPaintsTheListing();

private:
    TMatchWindow* MakeWindow(OpenComparison& comparison, MatchSide side);
    std::unique_ptr<QMdiArea> Area;
};

void MatchRunTest::init() { Area = std::make_unique<QMdiArea>(); }

void MatchRunTest::cleanup() {
    Area.reset();
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

TMatchWindow* MatchRunTest::MakeWindow(OpenComparison& comparison, MatchSide side) {
    return new TMatchWindow(comparison.Context(), side, QStringLiteral("Old: a    New: b"), *Area);
}

void MatchRunTest::completedPassSetsRange_data() {
    QTest::addColumn<MatchSide>("side");
    QTest::addColumn<QByteArray>("newFile");
    QTest::addColumn<bool>("identical");
    QTest::addColumn<int>("rows");
    QTest::newRow("composite, differences")
        << MatchSide::Composite << QByteArray::fromStdString(NewFile) << false << 10;
    QTest::newRow("New window, differences")
        << MatchSide::New << QByteArray::fromStdString(NewFile) << false << 9;
    QTest::newRow("Old window, identical")
        << MatchSide::Old << QByteArray::fromStdString(OldFile) << true << 9;
}

// A pass that runs to its end closes its own cancel dialog and leaves the listing ready to draw.
void MatchRunTest::completedPassSetsRange() {
    QFETCH(MatchSide, side);
    QFETCH(QByteArray, newFile);
    QFETCH(bool, identical);
    QFETCH(int, rows);
    Settings options;
    options.Composite = side == MatchSide::Composite;
    OpenComparison comparison(OldFile, newFile.toStdString(), options);
    TMatchWindow* window = MakeWindow(comparison, side);

    const MatchOutcome outcome = window->SetupWindow();
    QCOMPARE(outcome.Kind, MatchOutcome::Result::Completed);
    QCOMPARE(outcome.Identical, identical);
    const SessionState& state = comparison.State;
    QVERIFY(state.MatchShown() && state.ListingDone && state.CancelDialogClosed);
    QVERIFY(!state.MatchCancelled);
    QCOMPARE(OpenCancelDialog(), nullptr);
    QVERIFY(!comparison.Guard.PassRunning());
    const MatchGeometry& geometry = window->Scroller();
    QVERIFY(geometry.RangeSet);
    QCOMPARE(geometry.YRange, rows);
    QCOMPARE(geometry.XRange, comparison.MatchListing.Widths.LongestLine);
}

void MatchRunTest::cancelStopsThePass_data() {
    QTest::addColumn<CancelBy>("how");
    QTest::newRow("Cancel button") << CancelBy::Button;
    QTest::newRow("close box") << CancelBy::CloseBox;
    QTest::newRow("Escape key") << CancelBy::Escape;
}

// Cancelling, however the dialog is closed, stops the pass at its next check.
void MatchRunTest::cancelStopsThePass() {
    QFETCH(CancelBy, how);
    OpenComparison comparison(ManyLines('o'), ManyLines('n'));
    QCOMPARE(comparison.KeyResult, 0);
    comparison.Guard.SetBoxDelay(0);
    TMatchWindow* window = MakeWindow(comparison, MatchSide::New);
    QTimer::singleShot(0, this, [how] { Cancel(how); });

    const MatchOutcome outcome = window->SetupWindow();
    QCOMPARE(outcome.Kind, MatchOutcome::Result::Cancelled);
    const SessionState& state = comparison.State;
    QVERIFY(state.MatchCancelled && state.CancelDialogClosed && state.ListingDone);
    QVERIFY(comparison.MatchListing.Size() < 50000);
    QVERIFY(!window->Scroller().RangeSet);
    QCOMPARE(OpenCancelDialog(), nullptr);
}

// Ending the program during a pass cancels it, and the program quits only after the pass
// has unwound.
void MatchRunTest::quitRequestStopsThePassThenQuits() {
    OpenComparison comparison(ManyLines('o'), ManyLines('n'));
    QVERIFY(!comparison.Guard.RequestQuit());  // no pass: the caller quits at once
    TMatchWindow* window = MakeWindow(comparison, MatchSide::New);
    QSignalSpy running(&comparison.Guard, &MatchRunGuard::PassRunningChanged);
    bool deferred = false;
    QTimer::singleShot(0, this, [&] { deferred = comparison.Guard.RequestQuit(); });

    const MatchOutcome outcome = window->SetupWindow();
    QVERIFY(deferred);
    QCOMPARE(outcome.Kind, MatchOutcome::Result::Cancelled);
    QVERIFY(comparison.State.MatchCancelled);
    QCOMPARE(OpenCancelDialog(), nullptr);
    QCOMPARE(comparison.QuitCalls, 0);
    QTRY_COMPARE(comparison.QuitCalls, 1);
    QCOMPARE(running.size(), 2);
    QCOMPARE(running[0][0].toBool(), true);
    QCOMPARE(running[1][0].toBool(), false);
}

// Closing every match window (as Close All does) during a pass would destroy the window
// whose set-up is running; they stay until the pass is over.
void MatchRunTest::windowsStayOpenWhileAPassRuns() {
    OpenComparison comparison(OldFile, NewFile);
    QPointer<TMatchWindow> first = MakeWindow(comparison, MatchSide::New);
    QCOMPARE(first->SetupWindow().Kind, MatchOutcome::Result::Completed);
    QPointer<TMatchWindow> second = MakeWindow(comparison, MatchSide::Old);
    QTimer::singleShot(0, this, [this] { Area->closeAllSubWindows(); });

    QCOMPARE(second->SetupWindow().Kind, MatchOutcome::Result::Completed);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(first && second);
    Area->closeAllSubWindows();
    QTRY_VERIFY(!first && !second);
}

// The pass checks for a cancel after every line; dispatching events on each of those
// checks would cost the pass most of its time.
void MatchRunTest::progressPumpsEventsAtMostEveryInterval() {
    SessionState state;
    MatchRunGuard guard;
    MatchProgress progress(state, guard, nullptr);
    int delivered = 0;
    const auto post = [&] {
        QMetaObject::invokeMethod(
            this, [&] { ++delivered; }, Qt::QueuedConnection);
    };

    QElapsedTimer clock;
    clock.start();
    post();
    QCOMPARE(progress.CheckCancel(), std::int16_t{0});  // the first check pumps
    QCOMPARE(delivered, 1);
    post();
    progress.CheckCancel();
    if (clock.elapsed() >= MatchProgress::PumpInterval)
        QSKIP("the machine stalled between two checks");
    QCOMPARE(delivered, 1);
    QTest::qSleep(MatchProgress::PumpInterval);
    progress.CheckCancel();
    QCOMPARE(delivered, 2);
}

// A pass shorter than the delay shows no box; a longer one shows it, closed or not by the
// user only once it is up.
void MatchRunTest::boxAppearsOnlyAfterTheDelay() {
    SessionState state;
    MatchRunGuard guard;
    guard.SetBoxDelay(200);
    TCancelDialog dialog(nullptr, state);
    MatchProgress progress(state, guard, &dialog);

    QCOMPARE(progress.CheckCancel(), std::int16_t{0});
    QVERIFY(!dialog.isVisible());
    QTest::qSleep(guard.BoxDelay());
    QCOMPARE(progress.CheckCancel(), std::int16_t{0});
    QVERIFY(dialog.isVisible());
    dialog.findChild<QPushButton*>()->click();
    QCOMPARE(progress.CheckCancel(), Cancelled);
    QVERIFY(!dialog.isVisible());
}

// The bar shows the lines of both files listed so far against the lines of both, read from
// the engine's tables; files past the range of an int still fill it exactly.
void MatchRunTest::barFollowsTheEnginePosition() {
    SessionState state;
    MatchRunGuard guard;
    guard.SetBoxDelay(0);
    Settings options;
    Engine engine(options);
    engine.OldTable.LineCount = 1'500'000'000;
    engine.NewTable.LineCount = 500'000'000;
    TCancelDialog dialog(nullptr, state);
    MatchProgress progress(state, guard, &dialog, ListingMeter(engine));
    const auto* bar = dialog.findChild<QProgressBar*>();
    const struct {
        std::int32_t OldStart;
        std::int32_t NewStart;
        int Value;
    } positions[] = {{0, 0, 0},
                     {500'000'000, 0, 250},
                     {1'000'000'000, 500'000'000, 750},
                     {1'500'000'000, 500'000'000, 1000}};
    for (const auto& position : positions) {
        engine.OldTable.Start = position.OldStart;
        engine.NewTable.Start = position.NewStart;
        QTest::qSleep(MatchProgress::BarInterval);
        progress.CheckCancel();
        QCOMPARE(bar->value() * 1000 / bar->maximum(), position.Value);
    }
    QVERIFY(dialog.isVisible());
}

// The key pass's bar: the Old file's bytes, then the New file's, against both sizes. It never
// goes back, and the New file's position left at its end by an earlier pass does not count.
void MatchRunTest::keyBarFollowsTheBytesRead() {
    OpenComparison files(ManyLines('a'), ManyLines('b') + ManyLines('c'));
    const std::int64_t oldSize = files.OldSource.Identity().Size;
    const std::int64_t total = oldSize + files.NewSource.Identity().Size;
    files.MatchEngine.AllocateKeyTables();
    struct Sampler final : ProgressCheck {
        explicit Sampler(ProgressMeter meter) : Meter(std::move(meter)) {}
        std::int16_t CheckCancel() override {
            Seen.push_back(Meter());
            return 0;
        }
        ProgressMeter Meter;
        std::vector<RunShare> Seen;
    } sampler(KeyingMeter(files.MatchEngine));
    QCOMPARE(files.MatchEngine.ReadAllKeys(sampler), std::int16_t{0});

    QVERIFY(sampler.Seen.front().Done <= oldSize);
    QCOMPARE(sampler.Seen.back().Done, total);
    for (std::size_t i = 0; i < sampler.Seen.size(); ++i) {
        QCOMPARE(sampler.Seen[i].Total, total);
        if (i > 0) QVERIFY(sampler.Seen[i].Done >= sampler.Seen[i - 1].Done);
    }
}

void MatchRunTest::boxNamesThePass_data() {
    QTest::addColumn<MatchSide>("side");
    QTest::addColumn<QString>("caption");
    QTest::newRow("composite: one pass")
        << MatchSide::Composite << QStringLiteral("Matching Files");
    QTest::newRow("New window: first of two")
        << MatchSide::New << QStringLiteral("Matching Files (1 of 2)");
    QTest::newRow("Old window: second of two")
        << MatchSide::Old << QStringLiteral("Matching Files (2 of 2)");
}

// In two-window mode the box says which of the two passes runs.
void MatchRunTest::boxNamesThePass() {
    QFETCH(MatchSide, side);
    QFETCH(QString, caption);
    Settings options;
    options.Composite = side == MatchSide::Composite;
    OpenComparison comparison(ManyLines('o'), ManyLines('n'), options);
    comparison.Guard.SetBoxDelay(0);
    TMatchWindow* window = MakeWindow(comparison, side);
    QString seen;
    QTimer::singleShot(0, this, [&seen] {
        if (TCancelDialog* dialog = OpenCancelDialog()) seen = dialog->findChild<QLabel*>()->text();
    });

    QCOMPARE(window->SetupWindow().Kind, MatchOutcome::Result::Completed);
    QCOMPARE(seen, caption);
}

// A file that changed after its keys were read is reported, naming it, not listed.
void MatchRunTest::fileChangedSinceKeyPassFails() {
    OpenComparison comparison(OldFile, NewFile);
    std::ofstream(comparison.OldPath, std::ios::binary | std::ios::app) << "appended\n";
    TMatchWindow* window = MakeWindow(comparison, MatchSide::Composite);

    const MatchOutcome outcome = window->SetupWindow();
    QCOMPARE(outcome.Kind, MatchOutcome::Result::InputFailed);
    QCOMPARE(outcome.Path, QString::fromStdString(comparison.OldPath));
    QVERIFY2(outcome.Error.contains(QStringLiteral("changed")), qPrintable(outcome.Error));
    QVERIFY(!comparison.State.MatchCancelled);
}

// Once shown, the window draws the listing it laid out: deleted and added lines in colour.
void MatchRunTest::shownWindowPaintsTheListing() {
    Settings options;
    options.Composite = 1;
    OpenComparison comparison(OldFile, NewFile, options);
    TMatchWindow* window = MakeWindow(comparison, MatchSide::Composite);
    QCOMPARE(window->SetupWindow().Kind, MatchOutcome::Result::Completed);
    Area->resize(500, 400);
    Area->show();
    window->SubWindow()->show();
    QCOMPARE(window->SubWindow()->windowTitle(), QStringLiteral("Old: a    New: b"));
    QVERIFY(!window->SubWindow()->windowIcon().availableSizes().isEmpty());

    const QImage image = window->viewport()->grab().toImage();
    bool red = false, green = false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            red |= pixel.red() > pixel.green() && pixel.green() == pixel.blue();
            green |= pixel.green() > pixel.red() && pixel.red() == pixel.blue();
        }
    }
    QVERIFY(red && green);
}

}  // namespace zw

QTEST_MAIN(zw::MatchRunTest)
#include "test_match_run.moc"
