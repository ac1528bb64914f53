/*
 * Tests the single-instance socket: how the name from DefaultInstanceName follows the DISPLAY
 * variable, and what a second start does when the first copy is stopped. The first test swaps
 * DISPLAY around two calls, restores it, and checks whether the two names match, which directory
 * they are in and which characters they use. The second test starts the real program twice, under
 * an offscreen platform with a private runtime directory. It freezes the first copy with SIGSTOP
 * and times how long the second copy waits before carrying on alone.
 */
#include "app/single_instance.h"

#include <signal.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace zw {

class SingleInstanceTest : public QObject {
    Q_OBJECT
private slots:
    void nameFollowsTheDisplay_data();
    void nameFollowsTheDisplay();
    void stoppedCopyIsNotWaitedFor();
};

void SingleInstanceTest::nameFollowsTheDisplay_data() {
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("other");
    QTest::addColumn<bool>("shared");

    QTest::newRow("same display") << QByteArray(":0") << QByteArray(":0") << true;
    QTest::newRow("two displays") << QByteArray(":0") << QByteArray(":1") << false;
    QTest::newRow("no display") << QByteArray() << QByteArray(":0") << false;
    QTest::newRow("remote display")
        << QByteArray("host/unix:3.0") << QByteArray("host/unix:4.0") << false;
}

// One socket per user, display and program, always a plain name in the user's run-time
// directory whatever characters the display's name holds.
void SingleInstanceTest::nameFollowsTheDisplay() {
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, other);
    QFETCH(bool, shared);
    // The original DISPLAY is saved and put back afterwards, so later rows and tests see it
    // unchanged.
    const QByteArray before = qgetenv("DISPLAY");
    qputenv("DISPLAY", display);
    const QString name = DefaultInstanceName();
    qputenv("DISPLAY", other);
    const QString otherName = DefaultInstanceName();
    qputenv("DISPLAY", before);

    QCOMPARE(name == otherName, shared);
    const QFileInfo socket(name);
    QCOMPARE(socket.absolutePath(),
             QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation));
    // The file name must be zwilline-, then digits, then only letters, digits, dots, underscores
    // and hyphens. This means the slash and colon in a name such as host/unix:3.0 never reach the
    // file name.
    QVERIFY2(socket.fileName().contains(QRegularExpression("^zwilline-[0-9]+-[A-Za-z0-9._-]+$")),
             qPrintable(name));
}

// A later start hands over to a running copy that is stopped: it gives up after the answer
// time, says so, and runs by itself, leaving the stopped copy its socket.
void SingleInstanceTest::stoppedCopyIsNotWaitedFor() {
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    // HOME, the configuration directory and the runtime directory all point into the temporary
    // directory. The two copies therefore find each other's socket there and read no settings from
    // the user's session.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_RUNTIME_DIR", runtime.path());
    environment.insert("HOME", runtime.path());
    environment.insert("XDG_CONFIG_HOME", runtime.path());
    QProcess first;
    QProcess second;
    for (QProcess* copy : {&first, &second}) copy->setProcessEnvironment(environment);
    first.start(ZWILLINE_PROGRAM, {});
    QVERIFY(first.waitForStarted());
    const auto sockets = [&runtime] {
        return QDir(runtime.path()).entryList({"zwilline-*"}, QDir::System);
    };
    // The first copy is stopped only after its socket file appears, so the second copy meets a
    // listener that accepts but never replies.
    QTRY_COMPARE_WITH_TIMEOUT(sockets().size(), 1, 5000);
    QVERIFY(::kill(static_cast<pid_t>(first.processId()), SIGSTOP) == 0);

    QElapsedTimer waited;
    waited.start();
    second.start(ZWILLINE_PROGRAM, {});
    QByteArray said;
    // Standard error is gathered across polls, because each read drains only what has arrived so
    // far.
    QTRY_VERIFY2_WITH_TIMEOUT((said += second.readAllStandardError())
                                  .contains("zwilline: the running copy does not answer"),
                              said.constData(), 8000);
    // The second copy must have waited close to the full answer time before giving up, within 500
    // ms below it.
    QVERIFY(waited.elapsed() >= SingleInstance::AnswerTimeoutMs - 500);
    QTest::qWait(200);
    // After a short wait the second copy is still running on its own, and it has neither replaced
    // nor added a socket.
    QCOMPARE(second.state(), QProcess::Running);
    QCOMPARE(sockets().size(), 1);

    second.kill();
    ::kill(static_cast<pid_t>(first.processId()), SIGCONT);
    first.kill();
    QVERIFY(second.waitForFinished() && first.waitForFinished());
}

}  // namespace zw

QTEST_MAIN(zw::SingleInstanceTest)
#include "single_instance_test.moc"
