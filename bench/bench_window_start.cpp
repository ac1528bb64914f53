// Times the start of the windows on a pair, as a user waits for it: from the program's start
// to the first paint of the match windows, with the files read, keyed, matched and listed on
// the way. The start-up picture is left out. It prints the milliseconds and the peak memory
// at that paint, then ends at once, as the user's wait ends there. Run with
// QT_QPA_PLATFORM=offscreen:
//
//   bench_window_start OLD NEW
//
// The program's help and font files are copied from ZW_PROGRAM_FILES into a fresh folder,
// so every run starts with the default settings and no remembered pairs.

#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/match_application.h"
#include "app/startup_prompt.h"
#include "matchwin/match_window.h"

namespace {

using namespace zw;
using Clock = std::chrono::steady_clock;

// Refuses every start-up question, so a missing program file ends the run.
class NoPrompt : public StartupPrompt {
public:
    bool AskOkCancel(const QString& text) override {
        std::fprintf(stderr, "bench_window_start: %s\n", qPrintable(text));
        return false;
    }
    void Tell(const QString& text) override {
        std::fprintf(stderr, "bench_window_start: %s\n", qPrintable(text));
    }
};

// Ends the run after the first paint of a match window once the comparison is listed; the
// queued end comes after the rest of that paint of the frame.
class FirstPaint : public QObject {
public:
    FirstPaint(const SessionState& state, Clock::time_point start) : state_(state), start_(start) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !reported_ && state_.MatchShown() &&
            state_.ListingDone && qobject_cast<TMatchWindow*>(watched->parent()) != nullptr) {
            reported_ = true;
            QMetaObject::invokeMethod(this, &FirstPaint::Report, Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Report() {
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start_).count();
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("window start: %.0f ms, peak %.1f MiB\n", ms, usage.ru_maxrss / 1024.0);
        std::fflush(stdout);
        std::_Exit(0);
    }

    const SessionState& state_;
    Clock::time_point start_;
    bool reported_ = false;
};

bool CopyProgramFile(const QString& name, const QTemporaryDir& into) {
    const QString from = QStringLiteral(ZW_PROGRAM_FILES "/") + name;
    if (QFile::copy(from, into.filePath(name))) return true;
    std::fprintf(stderr, "bench_window_start: cannot copy %s\n", qPrintable(from));
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const Clock::time_point start = Clock::now();
    if (argc != 3) {
        std::fputs("usage: bench_window_start OLD NEW\n", stderr);
        return 2;
    }
    int qtArgc = 1;
    QApplication qt(qtArgc, argv);
    QTemporaryDir folder;
    if (!folder.isValid() || !CopyProgramFile(QStringLiteral("zwilin.hlp"), folder) ||
        !CopyProgramFile(QStringLiteral("zwilmono.ttf"), folder)) {
        return 2;
    }
    StartupOptions options;
    options.ProgramDirectory = folder.path();
    options.InstanceName = folder.filePath(QStringLiteral("instance"));
    options.Arguments = {QFile::decodeName(argv[1]), QFile::decodeName(argv[2])};
    options.ShowSplash = false;
    NoPrompt prompt;
    TMatchApplication application(options, prompt);
    FirstPaint paint(application.GetSessionState(), start);
    qt.installEventFilter(&paint);
    application.Run();
    std::fputs("bench_window_start: the windows closed before the comparison was shown\n", stderr);
    return 1;
}
