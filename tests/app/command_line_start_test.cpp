/*
 * Drives the whole application through its command line. Each test builds StartupOptions over a
 * fresh temporary folder holding old.c and new.c, with a prompt that always says OK and scripted
 * dialogs that record messages. It then starts a TMatchApplication and reads the window titles and
 * the session state. Hand-over tests start a first copy, run StartArguments as a later start
 * would, and start a second copy with the resulting list. init must run before each test, and
 * cleanup fails if any top-level window outlives the test.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/cli/spooled_input.h"
#include "app/command_dialogs.h"
#include "app/match_application.h"
#include "app/start_arguments.h"
#include "app/startup_prompt.h"
#include "tests/app/scripted_dialogs.h"

namespace zw {
namespace {

// OK to the start-up messages (the help and font files are not needed here).
class OkPrompt : public StartupPrompt {
public:
    // Answers every OK/Cancel question with OK, so a start never waits on a window. Tell drops its
    // message.
    bool AskOkCancel(const QString&) override { return true; }
    void Tell(const QString&) override {}
};

// Sorted so that the Old and New titles compare equal whatever order their windows were opened in.
QStringList Titles(TMatchApplication& app) {
    QStringList titles;
    for (QMdiSubWindow* window : app.MainWindow()->MdiClient()->subWindowList()) {
        titles << window->windowTitle();
    }
    titles.sort();
    return titles;
}

}  // namespace

class CommandLineStartTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void twoFilesAreCompared_data();
    void twoFilesAreCompared();
    void missingFileIsReported();
    void runningCopyComparesHandedFiles();
    void startArguments_data();
    void startArguments();
    void pipesAreHandedOverAsCopies();

private:
    StartupOptions Options(const QStringList& arguments);
    void Write(const QString& name, const QByteArray& bytes);

    // A fresh folder per test, made in init and removed last in cleanup, after the windows are
    // gone.
    std::unique_ptr<QTemporaryDir> Dir;
    OkPrompt Prompt;
    test::ScriptedDialogs Dialogs;
    // The working directory before the test, put back in cleanup because some tests change it.
    QString StartDirectory;
};

void CommandLineStartTest::init() {
    Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(Dir->isValid());
    Write("old.c", "int a;\nint b;\n");
    Write("new.c", "int a;\nint c;\n");
    // The dialogs member lives across tests, so messages from an earlier test are cleared here.
    Dialogs.Messages.clear();
    StartDirectory = QDir::currentPath();
}

void CommandLineStartTest::cleanup() {
    QDir::setCurrent(StartDirectory);
    // Widgets queued with deleteLater are deleted first, so the check below sees only windows that
    // truly outlived the test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(QApplication::topLevelWidgets(), QWidgetList());
    Dir.reset();
}

StartupOptions CommandLineStartTest::Options(const QStringList& arguments) {
    StartupOptions options;
    // The program directory and instance name both sit in the test folder, so each test reads its
    // own settings file (see zwilin.ini below) and uses its own instance name.
    options.ProgramDirectory = Dir->path();
    options.InstanceName = Dir->filePath("instance");
    options.Arguments = arguments;
    options.ShowSplash = false;
    options.Dialogs = &Dialogs;
    return options;
}

void CommandLineStartTest::Write(const QString& name, const QByteArray& bytes) {
    QFile file(Dir->filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

void CommandLineStartTest::twoFilesAreCompared_data() {
    QTest::addColumn<QStringList>("labels");  // before "--" and the two files
    QTest::addColumn<bool>("composite");
    QTest::addColumn<QStringList>("titles");

    // Without labels each title shows only the file's name, though the arguments give full paths.
    QTest::newRow("names") << QStringList() << false << QStringList({"New: new.c", "Old: old.c"});
    QTest::newRow("labels replace the names") << QStringList({"--label=a/x.c", "--label=b/x.c"})
                                              << false << QStringList({"New: b/x.c", "Old: a/x.c"});
    QTest::newRow("an empty label keeps the name")
        << QStringList({"--label=mine", "--label="}) << false
        << QStringList({"New: new.c", "Old: mine"});
    QTest::newRow("composite, names")
        << QStringList() << true << QStringList({"Old: old.c    New: new.c"});
    QTest::newRow("composite, labels") << QStringList({"-L", "x.c (old)", "-L", "x.c (new)"})
                                       << true << QStringList({"Old: x.c (old)    New: x.c (new)"});
}

void CommandLineStartTest::twoFilesAreCompared() {
    QFETCH(QStringList, labels);
    QFETCH(bool, composite);
    QFETCH(QStringList, titles);
    // Composite=1 in the folder's settings file shows both files in one window whose title names
    // both.
    if (composite) Write("zwilin.ini", "[View]\nComposite=1\n");
    const QStringList files{"--", Dir->filePath("old.c"), Dir->filePath("new.c")};
    TMatchApplication app(Options(labels + files), Prompt);
    // A first start returns no exit code, meaning this copy keeps running to show the comparison.
    QVERIFY(!app.Start());

    // QTRY_COMPARE keeps the event loop turning until the titles match or time runs out, since the
    // windows may appear after Start returns.
    QTRY_COMPARE(Titles(app), titles);
    QVERIFY(app.GetSessionState().MatchShown());
    app.Shutdown();
    // Shutting down closes both files.
    QVERIFY(!app.GetMatchSession().OldFile.IsOpen() && !app.GetMatchSession().NewFile.IsOpen());
    QVERIFY(!app.GetSessionState().OldOpen() && !app.GetSessionState().NewOpen());
}

// The message of Open Old; Cancel gives the comparison up with nothing open.
void CommandLineStartTest::missingFileIsReported() {
    // Two plain paths without "--" are taken as OLD and NEW too. Here the Old one does not exist.
    TMatchApplication app(Options({Dir->filePath("gone.c"), Dir->filePath("new.c")}), Prompt);
    QVERIFY(!app.Start());

    // Exactly one message, naming the full path that was given.
    QTRY_COMPARE(Dialogs.Messages,
                 QStringList{"The file " + Dir->filePath("gone.c") + " could not be found."});
    QVERIFY(!app.GetSessionState().OldOpen() && !app.GetSessionState().NewOpen());
    QCOMPARE(Titles(app), QStringList());
    app.Shutdown();
}

// A later start with relative paths hands them over made whole, with its label, and the
// running copy compares them even though its own working directory is elsewhere.
void CommandLineStartTest::runningCopyComparesHandedFiles() {
    TMatchApplication running(Options({}), Prompt);
    QVERIFY(!running.Start());

    // The later start runs inside the folder, so the relative names old.c and new.c resolve
    // against it.
    QDir::setCurrent(Dir->path());
    SpooledInputs spooled;
    QStringList handed;
    // An empty string means the arguments were accepted. handed now holds the label and the paths
    // made absolute.
    QCOMPARE(StartArguments({"-L", "old.c (HEAD)", "old.c", "new.c"}, spooled, handed), "");
    // Moving elsewhere before the second start shows that the running copy never resolves the
    // names against a working directory.
    QDir::setCurrent(QDir::tempPath());
    TMatchApplication second(Options(handed), Prompt);
    // 0: this start ends after handing its files over, unlike the first, which returned no exit
    // code.
    QCOMPARE(second.Start(), std::optional<int>(0));

    // The later start ends only once the running copy has compared the files, so that a
    // caller may remove them as soon as it returns (as version control tools do).
    QVERIFY(running.GetSessionState().MatchShown());
    // Removing both files at once shows the running copy had already read them before the
    // hand-over returned.
    for (const char* file : {"old.c", "new.c"}) QVERIFY(QFile::remove(Dir->filePath(file)));
    QTRY_COMPARE(Titles(running), QStringList({"New: new.c", "Old: old.c (HEAD)"}));
    // The stored path is the absolute one in the test folder, not one under the later working
    // directory.
    QCOMPARE(running.GetMatchSession().OldPath, Dir->filePath("old.c").toStdString());
    running.Shutdown();
}

void CommandLineStartTest::startArguments_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("handed");  // with $ for the folder

    // No arguments is accepted and hands nothing over.
    QTest::newRow("no file") << QStringList() << "" << QStringList();
    // Two files are handed with a label for each, empty when none was given, then "--" and both
    // absolute paths.
    QTest::newRow("two files") << QStringList({"old.c", "new.c"}) << ""
                               << QStringList({"--label=", "--label=", "--", "$/old.c", "$/new.c"});
    // -L takes the next argument as its label even when that is "--", so "new label" and "x"
    // become the two files.
    QTest::newRow("labels, joined and apart")
        << QStringList({"--label=a", "-L", "--", "new label", "x"}) << ""
        << QStringList({"--label=a", "--label=--", "--", "$/new label", "$/x"});
    QTest::newRow("one file") << QStringList({"old.c"})
                              << "expected two files, OLD and NEW, or none" << QStringList();
    QTest::newRow("three labels") << QStringList(
                                         {"-L", "a", "-L", "b", "--label=c", "old.c", "new.c"})
                                  << "at most two labels, for OLD and NEW" << QStringList();
    QTest::newRow("missing label")
        << QStringList({"old.c", "new.c", "--label"}) << "--label: missing label" << QStringList();
}

// The arguments a start compares or hands over: files made whole, labels in front.
void CommandLineStartTest::startArguments() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, error);
    QFETCH(QStringList, handed);
    QDir::setCurrent(Dir->path());
    std::vector<std::string> args;
    for (const QString& argument : arguments) args.push_back(argument.toStdString());
    SpooledInputs spooled;
    // Starts non-empty so that, where no error is expected, the check shows StartArguments
    // replaces what it is given rather than appending to it.
    QStringList written{"left over"};
    QCOMPARE(QString::fromStdString(StartArguments(args, spooled, written)), error);
    // $ in the expected list stands for the folder and is replaced with its path before comparing.
    if (error.isEmpty()) QCOMPARE(written, handed.replaceInStrings("$", Dir->path()));
}

// A pipe or device cannot be read again by the running copy: the later start hands over a
// private copy, labelled after the input, which lasts until the hand-over has returned.
void CommandLineStartTest::pipesAreHandedOverAsCopies() {
    TMatchApplication running(Options({}), Prompt);
    QVERIFY(!running.Start());
    // TMPDIR is pointed at the test folder so the private copy lands there and can be checked. The
    // old value, or its absence, is restored below.
    const QByteArray temporary = qgetenv("TMPDIR");
    qputenv("TMPDIR", Dir->path().toLocal8Bit());
    QString copy;
    {
        // spooled holds the private copy. It is destroyed at the end of this block, after which
        // the copy must be gone.
        SpooledInputs spooled;
        QStringList handed;
        QCOMPARE(
            StartArguments({"/dev/null", Dir->filePath("new.c").toStdString()}, spooled, handed),
            "");
        // handed reads: two labels, "--", the copy's path, then new.c's path, so index 3 is the
        // copy.
        copy = handed.at(3);
        QCOMPARE(handed.mid(0, 3), QStringList({"--label=/dev/null", "--label=", "--"}));
        QVERIFY(copy.startsWith(Dir->filePath("zwilline-")));
        // Only the owner may read or write the copy.
        QCOMPARE(QFile::permissions(copy),
                 QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
        TMatchApplication second(Options(handed), Prompt);
        QCOMPARE(second.Start(), std::optional<int>(0));
    }
    if (temporary.isNull()) {
        qunsetenv("TMPDIR");
    } else {
        qputenv("TMPDIR", temporary);
    }
    // The copy is already gone, yet the running copy still shows the comparison because it
    // compared before the hand-over returned.
    QVERIFY(!QFile::exists(copy));
    QTRY_COMPARE(Titles(running), QStringList({"New: new.c", "Old: /dev/null"}));
    running.Shutdown();
}

}  // namespace zw

QTEST_MAIN(zw::CommandLineStartTest)
#include "command_line_start_test.moc"
