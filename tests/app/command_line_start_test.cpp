#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/command_dialogs.h"
#include "app/match_application.h"
#include "app/startup_prompt.h"

namespace zw {
namespace {

// OK to the start-up messages (the help and font files are not needed here).
class OkPrompt : public StartupPrompt {
public:
    bool AskOkCancel(const QString&) override { return true; }
    void Tell(const QString&) override {}
};

// Cancels every file dialog and message, recording the messages.
class CancellingDialogs : public CommandDialogs {
public:
    std::optional<std::string> ChooseFile(FileDialogTemplate, const std::string&,
                                          const std::optional<std::string>&) override {
        return std::nullopt;
    }
    void EditOptions() override {}
    bool AskOkCancel(const QString& text) override {
        Messages << text;
        return false;
    }
    void Tell(const QString& text) override { Messages << text; }
    QStringList Messages;
};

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
    void twoFilesAreCompared();
    void missingFileIsReported();
    void runningCopyComparesHandedFiles();

private:
    StartupOptions Options(const QStringList& arguments);
    void Write(const QString& name, const QByteArray& bytes);

    std::unique_ptr<QTemporaryDir> Dir;
    OkPrompt Prompt;
    CancellingDialogs Dialogs;
    QString StartDirectory;
};

void CommandLineStartTest::init() {
    Dir = std::make_unique<QTemporaryDir>();
    QVERIFY(Dir->isValid());
    Write("old.c", "int a;\nint b;\n");
    Write("new.c", "int a;\nint c;\n");
    Dialogs.Messages.clear();
    StartDirectory = QDir::currentPath();
}

void CommandLineStartTest::cleanup() {
    QDir::setCurrent(StartDirectory);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(QApplication::topLevelWidgets(), QWidgetList());
    Dir.reset();
}

StartupOptions CommandLineStartTest::Options(const QStringList& arguments) {
    StartupOptions options;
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

void CommandLineStartTest::twoFilesAreCompared() {
    TMatchApplication app(Options({Dir->filePath("old.c"), Dir->filePath("new.c")}), Prompt);
    QVERIFY(!app.Start());

    QTRY_COMPARE(Titles(app), QStringList({"New: new.c", "Old: old.c"}));
    QVERIFY(app.GetSessionState().MatchShown());
    app.Shutdown();
    // Shutting down closes both files.
    QVERIFY(!app.GetMatchSession().OldFile.IsOpen() && !app.GetMatchSession().NewFile.IsOpen());
    QVERIFY(!app.GetSessionState().OldOpen() && !app.GetSessionState().NewOpen());
}

// The message of Open Old; Cancel gives the comparison up with nothing open.
void CommandLineStartTest::missingFileIsReported() {
    TMatchApplication app(Options({Dir->filePath("gone.c"), Dir->filePath("new.c")}), Prompt);
    QVERIFY(!app.Start());

    QTRY_COMPARE(Dialogs.Messages,
                 QStringList{"The file " + Dir->filePath("gone.c") + " could not be found."});
    QVERIFY(!app.GetSessionState().OldOpen() && !app.GetSessionState().NewOpen());
    QCOMPARE(Titles(app), QStringList());
    app.Shutdown();
}

// A later start with relative paths hands them over made whole, and the running copy
// compares them even though its own working directory is elsewhere.
void CommandLineStartTest::runningCopyComparesHandedFiles() {
    TMatchApplication running(Options({}), Prompt);
    QVERIFY(!running.Start());

    QDir::setCurrent(Dir->path());
    const QStringList handed = AbsoluteArguments({"old.c", "new.c"});
    QDir::setCurrent(QDir::tempPath());
    TMatchApplication second(Options(handed), Prompt);
    QCOMPARE(second.Start(), std::optional<int>(0));

    // The later start ends only once the running copy has compared the files, so that a
    // caller may remove them as soon as it returns (as version control tools do).
    QVERIFY(running.GetSessionState().MatchShown());
    for (const QString& file : handed) QVERIFY(QFile::remove(file));
    QTRY_COMPARE(Titles(running), QStringList({"New: new.c", "Old: old.c"}));
    QCOMPARE(running.GetMatchSession().OldPath, Dir->filePath("old.c").toStdString());
    running.Shutdown();
}

}  // namespace zw

QTEST_MAIN(zw::CommandLineStartTest)
#include "command_line_start_test.moc"
