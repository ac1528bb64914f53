/*
 * Tests drive TMatchApplication through start-up, running and exit, with a FakePrompt answering
 * its messages in place of the user. Each test gets a fresh temporary directory that holds the
 * program files, the settings file and the instance name. Most tests run the real message loop
 * through RunClosingFrame, which waits for the frame, runs a check inside the loop and closes the
 * frame. Others call Start and Shutdown themselves to keep the frame open between steps. The
 * checks then read the recorded messages, the exit code, the session state and the settings file
 * left behind.
 */
#include "app/match_application.h"

#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>

#include "app/help_window.h"
#include "app/program_files.h"
#include "app/startup_prompt.h"
#include "common/command_ids.h"
#include "stand_in_window.h"

namespace zw {
namespace {

// Answers the start-up messages in place of the user: the given answers in order, then OK.
class FakePrompt : public StartupPrompt {
public:
    // Records the text, then uses up one queued answer; with Answers {false}, the first call gives
    // Cancel and every later call gives OK.
    bool AskOkCancel(const QString& text) override {
        Shown << text;
        return Answers.isEmpty() || Answers.takeFirst();
    }
    void Tell(const QString& text) override { Shown << text; }

    QList<bool> Answers;
    QStringList Shown;
};

// A file that cannot be opened reads as an empty array, so a missing settings file yields one
// empty line when split.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// On failure QVERIFY records the failure and returns from this helper only, not from the calling
// test.
void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Runs the application's message loop; once the frame is shown, runs `during` and closes the
// frame, which ends the loop.
int RunClosingFrame(TMatchApplication& app, const std::function<void()>& during = {}) {
    // With interval 0 the timer fires on each pass of the loop until the frame is visible.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&app, &closer, during] {
        TMatchFrameWindow* frame = app.MainWindow();
        if (frame == nullptr || !frame->isVisible()) return;  // still being set up
        // Stopped before `during` runs, so the check runs once even if it spins the loop itself.
        closer.stop();
        if (during) during();
        // Closing the frame ends the loop, so Run below returns the exit code.
        frame->close();
    });
    closer.start(0);
    QTimer guard;  // a loop that failed to end stops here instead of hanging the test
    QObject::connect(&guard, &QTimer::timeout, &QCoreApplication::quit);
    // Ten seconds.
    guard.start(10000);
    // When start-up gives up (a Cancel answer), Run returns 1 and `during` never runs, since the
    // frame never becomes visible.
    return app.Run();
}

// Returns the first help window among the top-level widgets, or nullptr when none is open.
THelpWindow* FindHelpWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* help = qobject_cast<THelpWindow*>(window)) return help;
    }
    return nullptr;
}

}  // namespace

class MatchApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void missingFiles_data();
    void missingFiles();
    void settingsAtExit_data();
    void settingsAtExit();
    void unwritableSettingsAreReported();
    void recentPairsAndFramePlaceKept();
    void secondCopyHandsOver();
    void staleSocketDoesNotBlockStart();
    void acceleratorsIssueCommands();
    void qtVersionGate_data();
    void qtVersionGate();

private:
    StartupOptions Options(QStringList arguments = {}) const;
    void PlaceProgramFiles(bool help, bool font);
    QString SettingsFile() const { return Dir->filePath("zwilin.ini"); }

    // Recreated by init for each test, so no files or instance name carry over between tests.
    std::unique_ptr<QTemporaryDir> Dir;
    FakePrompt Prompt;
};

// Resetting Prompt drops the answers and messages left by the previous test.
void MatchApplicationTest::init() {
    Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(Dir->isValid());
    Prompt = FakePrompt();
}

void MatchApplicationTest::cleanup() {
    // Carries out pending deleteLater calls first, so windows scheduled for deletion do not count
    // as still open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(QApplication::topLevelWidgets(), QWidgetList());
    // The directory goes last, after every window that might write into it is gone.
    Dir.reset();
}

// The program directory and instance name both lie inside the temporary directory, so a test never
// meets another running copy. The splash is turned off.
StartupOptions MatchApplicationTest::Options(QStringList arguments) const {
    StartupOptions options;
    options.ProgramDirectory = Dir->path();
    options.InstanceName = Dir->filePath("instance");
    options.Arguments = std::move(arguments);
    options.ShowSplash = false;
    return options;
}

void MatchApplicationTest::PlaceProgramFiles(bool help, bool font) {
    if (help) WriteAll(Dir->filePath("zwilin.hlp"), "<h1>Guide</h1>");
    // The font is a real font file copied in, because the test expects it to be added when
    // present.
    if (font) QVERIFY(QFile::copy(ZW_TEST_FONT_FILE, Dir->filePath("zwilmono.ttf")));
}

// Answers are used in the order of the prompts, help file first. In "both missing, Cancel on the
// first" the Cancel ends start-up, so the font is never asked about and only the help message
// appears. Cancel gives exit code 1.
void MatchApplicationTest::missingFiles_data() {
    QTest::addColumn<bool>("helpPresent");
    QTest::addColumn<bool>("fontPresent");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<QStringList>("messagesFor");
    QTest::addColumn<int>("exitCode");

    const QStringList none;
    const QString help = "zwilin.hlp";
    const QString font = "zwilmono.ttf";
    QTest::newRow("both present") << true << true << QList<bool>{} << none << 0;
    QTest::newRow("help missing, OK")
        << false << true << QList<bool>{true} << QStringList{help} << 0;
    QTest::newRow("help missing, Cancel")
        << false << true << QList<bool>{false} << QStringList{help} << 1;
    QTest::newRow("font missing, OK")
        << true << false << QList<bool>{true} << QStringList{font} << 0;
    QTest::newRow("font missing, Cancel")
        << true << false << QList<bool>{false} << QStringList{font} << 1;
    QTest::newRow("both missing, Cancel on the first")
        << false << false << QList<bool>{false} << QStringList{help} << 1;
    QTest::newRow("both missing, OK to both")
        << false << false << QList<bool>{true, true} << QStringList{help, font} << 0;
}

void MatchApplicationTest::missingFiles() {
    QFETCH(bool, helpPresent);
    QFETCH(bool, fontPresent);
    QFETCH(QList<bool>, answers);
    QFETCH(QStringList, messagesFor);
    QFETCH(int, exitCode);
    PlaceProgramFiles(helpPresent, fontPresent);
    Prompt.Answers = answers;

    TMatchApplication app(Options(), Prompt);
    bool frameShown = false;
    const int code = RunClosingFrame(app, [&frameShown] { frameShown = true; });

    QCOMPARE(code, exitCode);
    QStringList expected;
    // Messages name the full path inside the temporary directory.
    for (const QString& name : messagesFor) expected << MissingFileMessage(Dir->filePath(name));
    QCOMPARE(Prompt.Shown, expected);
    // The frame is shown, and the font added, only on a run that did not give up.
    const bool ran = exitCode == 0;
    QCOMPARE(frameShown, ran);
    QCOMPARE(app.GetSessionState().FontAdded, ran && fontPresent);
    // Giving up ends the program before the settings are read, so nothing is written either.
    QCOMPARE(QFile::exists(SettingsFile()), ran);
}

void MatchApplicationTest::settingsAtExit_data() {
    QTest::addColumn<QByteArray>("before");  // null: no settings file
    QTest::addColumn<bool>("optionsApplied");
    QTest::addColumn<QByteArrayList>(
        "lines");  // lines the file must hold afterwards; none: untouched

    // With no settings file, every default is written, section by section.
    QTest::newRow("first run writes the defaults")
        << QByteArray() << false
        << QByteArrayList{"[View]",          "Composite=0",  "FullList=1",     "BoldForAdd=0",
                          "[Match Options]", "IgnoreCase=0", "IgnoreWSpace=0", "TabSize=8",
                          "[Match Params]",  "MinSync=4",    "MaxCompare=150"};
    // The frame's place is added on the first run that has none.
    QTest::newRow("unchanged options leave the options alone")
        << QByteArray("[View]\r\nComposite=1\r\n; mine\r\n") << false
        << QByteArrayList{"[Frame]\r", "Maximized=0\r"};
    // The changed TabSize is rewritten in place, the comment is kept, and keys the file lacked,
    // such as MaxCompare, are added.
    QTest::newRow("applied options are written")
        << QByteArray("[Match Options]\nTabSize=8\n; mine\n") << true
        << QByteArrayList{"TabSize=4", "; mine", "MaxCompare=150"};
}

void MatchApplicationTest::settingsAtExit() {
    QFETCH(QByteArray, before);
    QFETCH(bool, optionsApplied);
    QFETCH(QByteArrayList, lines);
    PlaceProgramFiles(true, true);
    if (!before.isNull()) WriteAll(SettingsFile(), before);

    TMatchApplication app(Options(), Prompt);
    // Changing a setting and marking SettingsChanged while the loop runs makes the exit write the
    // options.
    const int code = RunClosingFrame(app, [&] {
        if (!optionsApplied) return;
        app.GetSettings().TabSize = 4;
        app.GetSessionState().SettingsChanged = true;
    });

    QCOMPARE(code, 0);
    QCOMPARE(app.GetSessionState().SettingsFileExisted, !before.isNull());
    const QByteArray written = ReadAll(SettingsFile());
    // With no option applied, the original bytes stay as the file's start and anything new follows
    // them.
    if (!before.isNull() && !optionsApplied) QVERIFY(written.startsWith(before));
    const QByteArrayList writtenLines = written.split('\n');
    for (const QByteArray& line : lines) QVERIFY2(writtenLines.contains(line), line.constData());
    QVERIFY(Prompt.Shown.isEmpty());
}

void MatchApplicationTest::unwritableSettingsAreReported() {
    PlaceProgramFiles(true, true);
    // A directory with the settings file's name makes writing it fail. The run still ends with 0
    // and reports the file once.
    QVERIFY(QDir(Dir->path()).mkdir("zwilin.ini"));
    TMatchApplication app(Options(), Prompt);
    QCOMPARE(RunClosingFrame(app), 0);
    QCOMPARE(Prompt.Shown, QStringList{"Unable to write the settings file " + SettingsFile()});
}

// A comparison is remembered for the next run, and the place the frame was left in comes back
// within the screen.
void MatchApplicationTest::recentPairsAndFramePlaceKept() {
    PlaceProgramFiles(true, true);
    const QStringList files{Dir->filePath("a.txt"), Dir->filePath("b.txt")};
    WriteAll(files[0], "one\n");
    WriteAll(files[1], "two\n");
    // X=-4000 and Width=90000 put the saved frame far outside any screen; Height=300 fits.
    WriteAll(SettingsFile(), "; mine\n[Frame]\nX=-4000\nY=30\nWidth=90000\nHeight=300\n");
    {
        // "--" passes the two paths as files to compare. Start returns no exit code while the
        // application keeps running.
        TMatchApplication app(Options(QStringList{"--"} + files), Prompt);
        QVERIFY(!app.Start());
        QTRY_VERIFY(app.GetSessionState().MatchShown());
        TMatchFrameWindow& frame = *app.MainWindow();
        // The place comes back moved and narrowed to fit the available area, while the height of
        // 300 is kept.
        const QRect available = frame.screen()->availableGeometry();
        QVERIFY(frame.geometry().left() >= available.left());
        QVERIFY(frame.geometry().width() <= available.width());
        QCOMPARE(frame.height(), 300);
        frame.close();
        // Shutdown writes the settings, including the recent comparison, which the file is read
        // for below.
        app.Shutdown();
    }
    const QByteArrayList lines = ReadAll(SettingsFile()).split('\n');
    // The user's comment stays the first line.
    QCOMPARE(lines.first(), QByteArray("; mine"));
    QVERIFY(lines.contains("[Recent Comparisons]"));
    QVERIFY(lines.contains("Old1=" + files[0].toUtf8()));
    QVERIFY(lines.contains("New1=" + files[1].toUtf8()));

    // A second run without arguments still reads the remembered pair.
    TMatchApplication again(Options(), Prompt);
    QCOMPARE(RunClosingFrame(again,
                             [&] {
                                 const std::vector<RecentPair>& recent = again.Remembers().Recent;
                                 QCOMPARE(recent.size(), std::size_t{1});
                                 QCOMPARE(QString::fromStdString(recent.front().NewPath), files[1]);
                             }),
             0);
    QVERIFY(Prompt.Shown.isEmpty());
}

// A second copy with the same instance name hands its files to the running one and exits 0 without
// a frame or any message. The first emits ArgumentsReceived and brings its minimized frame back.
void MatchApplicationTest::secondCopyHandsOver() {
    PlaceProgramFiles(true, true);
    TMatchApplication first(Options(), Prompt);
    QSignalSpy handedOver(&first, &TMatchApplication::ArgumentsReceived);
    QCOMPARE(first.Start(), std::nullopt);
    QPointer<TMatchFrameWindow> frame = first.MainWindow();
    frame->showMinimized();

    // Two files handed over are compared at once, so they must exist.
    const QStringList files{Dir->filePath("old.txt"), Dir->filePath("new.txt")};
    for (const QString& file : files) WriteAll(file, "text\n");
    FakePrompt secondPrompt;
    TMatchApplication second(Options(files), secondPrompt);
    QCOMPARE(second.Run(), 0);
    QVERIFY(second.MainWindow() == nullptr);
    QVERIFY(secondPrompt.Shown.isEmpty());

    QTRY_COMPARE(handedOver.size(), 1);
    QCOMPARE(handedOver.at(0).at(0).toStringList(), files);
    QVERIFY(!frame->isMinimized());
    QVERIFY(frame->isVisible());
    // Settings are written only when the first copy shuts down, which also destroys its frame.
    QVERIFY(!QFile::exists(SettingsFile()));

    first.Shutdown();
    QVERIFY(frame.isNull());
    QVERIFY(QFile::exists(SettingsFile()));
}

void MatchApplicationTest::staleSocketDoesNotBlockStart() {
    PlaceProgramFiles(true, true);
    // A plain file left at the instance name must not stop the first copy from starting.
    WriteAll(Options().InstanceName, "left by a copy that crashed");
    TMatchApplication first(Options(), Prompt);
    QCOMPARE(first.Start(), std::nullopt);

    FakePrompt secondPrompt;
    TMatchApplication second(Options(), secondPrompt);
    // After that, the second copy finds the first and ends at once with 0.
    QCOMPARE(second.Start(), std::optional<int>(0));
    first.Shutdown();
}

void MatchApplicationTest::acceleratorsIssueCommands() {
    PlaceProgramFiles(true, true);
    TMatchApplication app(Options(), Prompt);
    QCOMPARE(app.Start(), std::nullopt);
    TMatchFrameWindow* frame = app.MainWindow();
    frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frame));
    auto* window = new test::StandInWindow(*frame, "Old");
    frame->MdiClient()->addSubWindow(window)->show();
    window->setFocus();

    const struct {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        int Command;
    } keys[] = {
        {Qt::Key_N, Qt::ControlModifier, CM_NEXTDIFF},
        {Qt::Key_P, Qt::ControlModifier, CM_PREVDIFF},
        {Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier, CM_FIRSTDIFF},
        {Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier, CM_LASTDIFF},
        {Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier, CM_NEXTMATCH},
        {Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier, CM_PREVMATCH},
    };
    // Each key pressed on the frame must offer exactly its one command to the focused window.
    for (const auto& [key, modifiers, command] : keys) {
        window->Offered.clear();
        QTest::keyClick(frame, key, modifiers);
        QCOMPARE(window->Offered, QList<int>({command}));
    }
    // F1 opens the help as a separate top-level window.
    QTest::keyClick(frame, Qt::Key_F1);
    QVERIFY(FindHelpWindow() != nullptr);
    app.Shutdown();
}

// Parts compare as numbers, so 6.10.1 counts as newer than 6.2. The lowest accepted version is
// 6.2.0, and a two-part "7.0" is accepted.
void MatchApplicationTest::qtVersionGate_data() {
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<bool>("supported");
    QTest::newRow("6.2.0") << QByteArray("6.2.0") << true;
    QTest::newRow("6.10.1 is newer than 6.2") << QByteArray("6.10.1") << true;
    QTest::newRow("6.1.3") << QByteArray("6.1.3") << false;
    QTest::newRow("5.15.2") << QByteArray("5.15.2") << false;
    QTest::newRow("7.0") << QByteArray("7.0") << true;
}

void MatchApplicationTest::qtVersionGate() {
    QFETCH(QByteArray, version);
    QFETCH(bool, supported);
    QCOMPARE(QtRunTimeSupported(version.constData()), supported);
}

}  // namespace zw

QTEST_MAIN(zw::MatchApplicationTest)
#include "match_application_test.moc"
