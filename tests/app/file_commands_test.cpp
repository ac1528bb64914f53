/*
 * Drives the frame window's file commands through whole comparisons of temporary files, with
 * FakeDialogs answering every dialog from queued choices and answers. init builds the session,
 * dialogs, frame and commands in that order, and cleanup tears them down in reverse, so the
 * commands never outlive what they were built from. DuringPass polls the top-level windows from a
 * zero-interval timer and acts from inside a running match pass. This lets tests cancel the pass,
 * change a file under it or send commands into it. After each command the checks read
 * SessionState, the session's files and listing, the MDI windows, the menus and the toolbar.
 */
#include "app/file_commands.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "app/command_dialogs.h"
#include "app/frame_menus.h"
#include "app/frame_window.h"
#include "app/match_session.h"
#include "common/command_ids.h"
#include "matchwin/cancel_dialog.h"
#include "tests/engine/engine_fixture.h"
#include "toolbar/tool_bar.h"

namespace zw {
namespace {

// Answers the commands' dialogs in place of the user. A file dialog takes the next choice
// ("" cancels it, and so does running out); a message takes the next answer (none: Cancel).
class FakeDialogs : public CommandDialogs {
public:
    // Keeps a reference to the test's SessionState so that an accepted Options dialog can mark it
    // the way a real Configure would; the state must outlive this object.
    explicit FakeDialogs(SessionState& state) : State(state) {}

    // Records every call in Forms, with "(none)" standing for an absent other file, then pops the
    // front of Choices. Example: with Choices {"a", ""}, the first call returns "a" and the second
    // returns nullopt, as does any call after that.
    std::optional<std::string> ChooseFile(FileDialogTemplate form, const std::string& fileName,
                                          const std::optional<std::string>& otherFile) override {
        Forms.push_back({form, fileName, otherFile.value_or("(none)")});
        if (Choices.empty()) return std::nullopt;
        std::string chosen = Choices.front();
        Choices.pop_front();
        if (chosen.empty()) return std::nullopt;
        return chosen;
    }
    // Does nothing unless OptionsOk is set, so a test chooses whether the Options dialog is
    // accepted; acceptance sets both flags that a real dialog leaves behind.
    void EditOptions() override {
        if (!OptionsOk) return;
        State.OptionsApplied = true;
        State.SettingsChanged = true;
    }
    // Logs the text and consumes one answer. With Answers empty it returns false, which the
    // commands take as Cancel.
    bool AskOkCancel(const QString& text) override {
        Messages << text;
        return !Answers.isEmpty() && Answers.takeFirst();
    }
    // Plain messages go into the same log as the questions, so Messages holds both in the order
    // they were shown.
    void Tell(const QString& text) override { Messages << text; }

    // One recorded file dialog: its template, the name it started from and the other side's file.
    struct Form {
        FileDialogTemplate Template;
        std::string Start;
        std::string Other;
    };
    // Choices and Answers are consumed from the front by the calls above. Messages and Forms only
    // grow, so a test can compare the whole history after a command.
    std::deque<std::string> Choices;
    QList<bool> Answers;
    QStringList Messages;
    std::vector<Form> Forms;
    // Read on each EditOptions call, so a test may change it between commands.
    bool OptionsOk = false;

private:
    SessionState& State;
};

// Many lines with a difference every fifty, so a pass runs long enough to be interrupted.
std::string ManyLines(char variant) {
    std::string text;
    for (int i = 0; i < 20000; ++i) {
        text += "line " + std::to_string(i);
        if (i % 50 == 0) text += variant;
        text += '\n';
    }
    return text;
}

// Opens in append mode, so existing content stays in place and the file only grows.
void Append(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::app) << bytes;
}

// Runs action once the box of the n-th match pass of a comparison is up (0: at once, during
// the key pass), from inside the running pass.
class DuringPass : public QObject {
public:
    // Starts polling at once. A zero-interval timer fires on each turn of the event loop, so Look
    // runs only while something processes events; here that is the running pass with its cancel
    // box.
    DuringPass(int dialog, std::function<void()> action)
        : Wanted(dialog), Action(std::move(action)) {
        connect(&Poll, &QTimer::timeout, this, &DuringPass::Look);
        Poll.start(0);
    }
    bool Done = false;

private:
    // Counts each visible cancel box whose label begins with "Matching" once. Last holds the box
    // counted most recently, so the same box seen on later polls is skipped, while a new box
    // counts again. With Wanted 0 the first poll fires; with 2 it waits for the second such box.
    // Done limits Action to a single run, although the timer keeps polling.
    void Look() {
        if (Done) return;
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<TCancelDialog*>(widget);
            if (dialog != nullptr && dialog->isVisible() && dialog != Last &&
                dialog->findChild<QLabel*>()->text().startsWith("Matching")) {
                Last = dialog;
                ++Seen;
            }
        }
        if (Seen < Wanted) return;
        Done = true;
        Action();
    }
    QTimer Poll;
    int Wanted;
    int Seen = 0;
    // QPointer turns null once that box is deleted, so a deleted box is never compared by a stale
    // address.
    QPointer<TCancelDialog> Last;
    std::function<void()> Action;
};

// Calls reject() on every visible cancel box; this is how the tests ask a running pass to stop.
void ClickCancel() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<TCancelDialog*>(widget);
        if (dialog != nullptr && dialog->isVisible()) dialog->reject();
    }
}

}  // namespace

// Each slot runs between init and cleanup on freshly built objects; a _data slot feeds rows to the
// slot of the same name.
class FileCommandsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void sessionState_data();
    void sessionState();
    void dialogFollowsTheOtherSide();
    void openFailureNamesFileAndReason_data();
    void openFailureNamesFileAndReason();
    void windowsTitledAndPlaced_data();
    void windowsTitledAndPlaced();
    void cancelledRunLosesNothing_data();
    void cancelledRunLosesNothing();
    void fileChangedDuringRun_data();
    void fileChangedDuringRun();
    void fileChangedBeforeMatch_data();
    void fileChangedBeforeMatch();
    void commandsWaitForRunningPass();
    void buttonsGreyThroughTheRun();
    void arrangementsPutOldFirst_data();
    void arrangementsPutOldFirst();
    void closingFrameDuringPassEndsAfterIt();

private:
    // Full path of a file in the temporary directory; Files must already be set, which init does.
    std::string Path(const std::string& name) const { return (Files->Dir() / name).string(); }
    void Open(const std::string& oldName, const std::string& newName);
    int MatchWindows();
    QList<QMdiSubWindow*> WindowsLeftToRight();
    bool ListingHolds(const std::string& text) const;

    // Declared in the order init builds them. cleanup resets Commands first and then Frame, since
    // the commands were built from the frame, the session and the dialogs.
    std::unique_ptr<test::TempFiles> Files;
    Settings Options;
    SessionState State;
    // Counts calls of the quit function given to the session, so a test can see when the program
    // would end.
    int QuitCalls = 0;
    std::unique_ptr<MatchSession> Session;
    std::unique_ptr<FakeDialogs> Dialogs;
    std::unique_ptr<TMatchFrameWindow> Frame;
    std::unique_ptr<TFileCommands> Commands;
};

void FileCommandsTest::init() {
    Files = std::make_unique<test::TempFiles>();
    // The Old candidates share one text, and new.txt and doc.txt share another, so any Old file
    // against any New file gives a difference. doc.bak exists so that .bak mode with doc.txt finds
    // its Old file, while report.txt has no .bak beside it.
    for (const char* name : {"old.txt", "old2.txt", "doc.bak", "report.txt"}) {
        Files->Write(name, test::Letters("ABCDEF"));
    }
    Files->Write("new.txt", test::Letters("ABXDEF"));
    Files->Write("doc.txt", test::Letters("ABXDEF"));
    // Settings and SessionState are reset for each run, since members persist across the test
    // functions of the one object.
    Options = Settings();
    State = SessionState();
    QuitCalls = 0;
    // The quit function only counts its calls, so closing the frame does not end the test program.
    Session = std::make_unique<MatchSession>(Options, [this] { ++QuitCalls; });
    // The tests act on the cancel box while a pass runs, so it must be up from the start.
    Session->Guard.SetBoxDelay(0);
    Dialogs = std::make_unique<FakeDialogs>(State);
    // Passes an empty help path and false for the splash, as the frame window test does with its
    // named argument.
    Frame = std::make_unique<TMatchFrameWindow>(Options, State, QString(), false);
    Frame->show();
    // Made last because it needs the frame, the session and the dialogs.
    Commands = std::make_unique<TFileCommands>(*Frame, Options, State, *Session, *Dialogs);
}

void FileCommandsTest::cleanup() {
    Commands.reset();
    Frame.reset();
    // Closed windows and replaced menu bars are deleted only when deferred deletes run. Flushing
    // them first lets the next check see only the windows that really remain.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Any top-level widget still there, such as the cancel box of an ended pass, fails the test
    // here.
    QCOMPARE(QApplication::topLevelWidgets(), QWidgetList());
    // The session and the files go after the windows that show them.
    Session.reset();
    Files.reset();
}

// Queues both paths: OpenOld consumes the first choice and OpenNew the second, so the order of the
// two calls matters.
void FileCommandsTest::Open(const std::string& oldName, const std::string& newName) {
    Dialogs->Choices = {Path(oldName), Path(newName)};
    Commands->OpenOld();
    Commands->OpenNew();
    // On failure QVERIFY returns from this helper alone, so the calling test carries on after it.
    QVERIFY(State.MatchReady());
}

// Closed windows go at the next turn of the event loop; count what remains after it.
int FileCommandsTest::MatchWindows() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return static_cast<int>(Frame->MdiClient()->subWindowList().size());
}

// Sorts by x so titles can be compared left to right, whatever order the MDI area lists its
// windows in.
QList<QMdiSubWindow*> FileCommandsTest::WindowsLeftToRight() {
    QList<QMdiSubWindow*> windows = Frame->MdiClient()->subWindowList();
    std::sort(windows.begin(), windows.end(),
              [](QMdiSubWindow* a, QMdiSubWindow* b) { return a->x() < b->x(); });
    return windows;
}

// Searches every line of the session's listing for text as a substring. It returns true on the
// first hit and false for an empty listing.
bool FileCommandsTest::ListingHolds(const std::string& text) const {
    const Listing& listing = Session->MatchListing;
    for (std::size_t i = 0; i < listing.Size(); ++i) {
        if (listing.Line(i).Text.find(text) != std::string_view::npos) return true;
    }
    return false;
}

// Every command starts from a comparison shown in two windows of old.txt and new.txt.
void FileCommandsTest::sessionState_data() {
    QTest::addColumn<bool>("bakMode");
    QTest::addColumn<int>("command");
    QTest::addColumn<QStringList>("choices");  // "" cancels the dialog
    QTest::addColumn<QList<bool>>("answers");  // to the messages in order, or the Options OK
    QTest::addColumn<bool>("oldOpen");
    QTest::addColumn<bool>("newOpen");
    QTest::addColumn<bool>("ready");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("windows");
    QTest::addColumn<QString>("oldFile");   // the file the Old side reads, when open
    QTest::addColumn<QString>("message");   // the one message shown, if any
    QTest::addColumn<bool>("openOldItem");  // menu item Open Old enabled

    // With none, the Answers list is empty, so any question would be answered Cancel. cancel
    // spells that answer out for rows that expect a question.
    const QList<bool> none;
    const QList<bool> cancel{false};
    const QString noMessage;
    // Opening a file while a comparison is shown discards the comparison: no windows, not shown,
    // and ready again since both sides are open.
    QTest::newRow("Open Old, opened")
        << false << CM_OPENOLD << QStringList{"old2.txt"} << none << true << true << true << false
        << 0 << "old2.txt" << noMessage << true;
    QTest::newRow("Open Old, dialog cancelled")
        << false << CM_OPENOLD << QStringList{""} << none << true << true << false << true << 2
        << "old.txt" << noMessage << true;
    // Cancel on the not-found question leaves the Old side closed. The column holds the bare name,
    // which the test expands to "The file <dir>/gone.txt could not be found."
    QTest::newRow("Open Old, not found, Cancel")
        << false << CM_OPENOLD << QStringList{"gone.txt"} << cancel << false << true << false
        << false << 0 << ""
        << "gone.txt could not be found." << true;
    // OK brings the dialog back, and it takes the second choice.
    QTest::newRow("Open Old, not found, OK, then opened")
        << false << CM_OPENOLD << QStringList{"gone.txt", "old2.txt"} << QList<bool>{true} << true
        << true << true << false << 0 << "old2.txt"
        << "gone.txt could not be found." << true;
    QTest::newRow("Open New, opened")
        << false << CM_OPENNEW << QStringList{"doc.txt"} << none << true << true << true << false
        << 0 << "old.txt" << noMessage << true;
    QTest::newRow("Open New, not found, Cancel")
        << false << CM_OPENNEW << QStringList{"gone.txt"} << cancel << true << false << false
        << false << 0 << "old.txt"
        << "gone.txt could not be found." << true;
    // In .bak mode, choosing doc.txt also opens doc.bak as the Old file, and Open Old is disabled.
    QTest::newRow("Open New with .bak, both opened")
        << true << CM_OPENNEW << QStringList{"doc.txt"} << none << true << true << true << false
        << 0 << "doc.bak" << noMessage << false;
    QTest::newRow("Open New with .bak, chosen file not found, Cancel")
        << true << CM_OPENNEW << QStringList{"gone.txt"} << cancel << true << false << false
        << false << 0 << "old.txt"
        << "gone.txt could not be found." << false;
    // report.txt exists but report.bak does not; the failure leaves neither side open.
    QTest::newRow("Open New with .bak, .bak not found, Cancel")
        << true << CM_OPENNEW << QStringList{"report.txt"} << cancel << false << false << false
        << false << 0 << ""
        << "report.bak could not be found." << false;
    QTest::newRow("Close Both") << false << CM_CLOSEBOTH << QStringList{} << none << false << false
                                << false << false << 0 << "" << noMessage << true;
    // Match Files has nothing to do while the comparison is shown, so both windows stay.
    QTest::newRow("Match Files refused while shown")
        << false << CM_MATCHFILES << QStringList{} << none << true << true << false << true << 2
        << "old.txt" << noMessage << true;
    // The first answer decides the Options dialog. When it is accepted, the shown comparison is
    // discarded but both files stay open.
    QTest::newRow("Configure, OK discards the comparison")
        << false << CM_CONFIGURE << QStringList{} << QList<bool>{true} << true << true << true
        << false << 0 << "old.txt" << noMessage << true;
    QTest::newRow("Configure, Cancel keeps it")
        << false << CM_CONFIGURE << QStringList{} << cancel << true << true << false << true << 2
        << "old.txt" << noMessage << true;
}

void FileCommandsTest::sessionState() {
    QFETCH(bool, bakMode);
    QFETCH(int, command);
    QFETCH(QStringList, choices);
    QFETCH(QList<bool>, answers);
    Open("old.txt", "new.txt");
    Commands->MatchFiles();
    QCOMPARE(MatchWindows(), 2);

    // Set only after the first comparison, so .bak mode affects just the command under test.
    State.UseBakForOld = bakMode;
    // For Configure, the first answer is taken out for the Options dialog, and the rest stay for
    // messages.
    if (command == CM_CONFIGURE) Dialogs->OptionsOk = answers.takeFirst();
    // Set to true before the command. A cancelled Configure that treated this leftover flag as a
    // fresh acceptance would show up as a lost comparison.
    State.OptionsApplied = true;  // left over from an earlier Configure
    for (const QString& choice : choices) {
        // An empty choice stays empty so that FakeDialogs cancels that dialog; other choices
        // become paths in the temporary directory.
        Dialogs->Choices.push_back(choice.isEmpty() ? "" : Path(choice.toStdString()));
    }
    Dialogs->Answers = answers;
    // Sent through the frame, as a menu click would be, not through Commands directly.
    Frame->Command(command);

    QTEST(State.OldOpen(), "oldOpen");
    QTEST(State.NewOpen(), "newOpen");
    // The session's file objects must agree with the state flags after every command, failed ones
    // included.
    QCOMPARE(Session->OldFile.IsOpen(), State.OldOpen());
    QCOMPARE(Session->NewFile.IsOpen(), State.NewOpen());
    QTEST(State.MatchReady(), "ready");
    QTEST(State.MatchShown(), "shown");
    QTEST(MatchWindows(), "windows");
    QFETCH(QString, oldFile);
    // Checked only when Old is open, since a closed side has no path to compare.
    if (State.OldOpen()) QCOMPARE(Session->OldFile.Path(), Path(oldFile.toStdString()));
    QFETCH(QString, message);
    if (message.isEmpty()) {
        QCOMPARE(Dialogs->Messages, QStringList());
    } else {
        QCOMPARE(Dialogs->Messages.size(), 1);
        // Example: "gone.txt could not be found." has gone.txt as its first word, which becomes
        // its full path. The text from the first space on follows "The file " and that path.
        const QString name = QString::fromStdString(Path(message.section(' ', 0, 0).toStdString()));
        QCOMPARE(Dialogs->Messages[0], "The file " + name + message.mid(message.indexOf(' ')));
    }
    QTEST(FindMenuItem(*Frame->menuBar(), CM_OPENOLD)->isEnabled(), "openOldItem");
    // The toolbar and the menu offer Match Files exactly when it would run.
    QCOMPARE(FindMenuItem(*Frame->menuBar(), CM_MATCHFILES) != nullptr &&
                 FindMenuItem(*Frame->menuBar(), CM_MATCHFILES)->isEnabled(),
             State.MatchReady());
    // The buttons and Close Both show the files as they now are, whichever way the command
    // ended (a failed .bak open once left Open Old green and Close Both enabled).
    TToolBar& toolBar = *Frame->GetToolBar();
    QCOMPARE(toolBar.ItemFor(CM_OPENOLD)->Alternate, State.OldOpen());
    QCOMPARE(toolBar.ItemFor(CM_OPENNEW)->Alternate, State.NewOpen());
    const bool anyOpen = State.OldOpen() || State.NewOpen();
    // Close Both is on whenever either side is open, in the menu and on the toolbar alike.
    QCOMPARE(FindMenuItem(*Frame->menuBar(), CM_CLOSEBOTH)->isEnabled(), anyOpen);
    QCOMPARE(toolBar.ItemFor(CM_CLOSEBOTH)->Enabled, anyOpen);
}

// Each side's dialog shows the other side's file and starts from its own.
void FileCommandsTest::dialogFollowsTheOtherSide() {
    // Three choices for three dialogs; the last is empty and cancels the second Open Old.
    Dialogs->Choices = {Path("old.txt"), Path("new.txt"), ""};
    Commands->OpenOld();
    QVERIFY(!State.MatchReady());
    Commands->OpenNew();
    QVERIFY(State.MatchReady());
    Commands->OpenOld();

    const auto& forms = Dialogs->Forms;
    QCOMPARE(forms.size(), std::size_t{3});
    QCOMPARE(forms[0].Template, FileDialogTemplate::OpenOld);
    // With no file yet on its side, a dialog starts from the "*.*" pattern.
    QCOMPARE(forms[0].Start, std::string("*.*"));
    QCOMPARE(forms[0].Other, std::string("(none)"));
    QCOMPARE(forms[1].Template, FileDialogTemplate::OpenNewBesideOld);
    QCOMPARE(forms[1].Start, std::string("*.*"));
    QCOMPARE(forms[1].Other, Path("old.txt"));
    // Once New is open, Open Old uses the beside-New form and starts from the current Old file.
    QCOMPARE(forms[2].Template, FileDialogTemplate::OpenOldBesideNew);
    QCOMPARE(forms[2].Start, Path("old.txt"));
    QCOMPARE(forms[2].Other, Path("new.txt"));
    QVERIFY(State.MatchReady());  // a cancelled dialog changes nothing
}

void FileCommandsTest::openFailureNamesFileAndReason_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("ending");
    QTest::newRow("missing") << "gone.txt"
                             << " could not be found.";
    QTest::newRow("dangling link") << "dangling"
                                   << " could not be found.";
    QTest::newRow("directory") << "subdir"
                               << " is a directory.";
    QTest::newRow("fifo") << "pipe"
                          << " is not a regular file.";
}

void FileCommandsTest::openFailureNamesFileAndReason() {
    QFETCH(QString, name);
    QFETCH(QString, ending);
    // All three unusual entries are made in every row, and each row picks one by name.
    std::filesystem::create_directory(Path("subdir"));
    // The link points at a path that does not exist, so opening it fails like opening a missing
    // file.
    std::filesystem::create_symlink(Path("nowhere"), Path("dangling"));
    // mkfifo returns 0 on success. Opening a FIFO for reading would block until a writer appears,
    // and the expected message shows it is refused by its type instead.
    QCOMPARE(::mkfifo(Path("pipe").c_str(), 0600), 0);

    Dialogs->Choices = {Path(name.toStdString())};
    Commands->OpenOld();

    QCOMPARE(Dialogs->Messages,
             QStringList{"The file " + QString::fromStdString(Path(name.toStdString())) + ending});
    QVERIFY(!State.OldOpen());
}

void FileCommandsTest::windowsTitledAndPlaced_data() {
    QTest::addColumn<bool>("composite");
    QTest::addColumn<QString>("oldName");
    QTest::addColumn<QStringList>("titles");  // left to right; "DIR" stands for the directory
    // In one directory the titles hold bare names; old.txt inside sub gives full paths on both
    // sides.
    QTest::newRow("two windows, same directory")
        << false << "old.txt" << QStringList{"Old: old.txt", "New: new.txt"};
    QTest::newRow("two windows, other directory")
        << false << "sub/old.txt" << QStringList{"Old: DIR/sub/old.txt", "New: DIR/new.txt"};
    // Composite mode shows one window whose title names both files.
    QTest::newRow("composite, same directory")
        << true << "old.txt" << QStringList{"Old: old.txt    New: new.txt"};
}

void FileCommandsTest::windowsTitledAndPlaced() {
    QFETCH(bool, composite);
    QFETCH(QString, oldName);
    QFETCH(QStringList, titles);
    // sub/old.txt exists in every row but is opened only when the row names it.
    std::filesystem::create_directory(Path("sub"));
    Files->Write("sub/old.txt", test::Letters("ABCDEF"));
    // Set before Open and MatchFiles so that the comparison reads it.
    Options.Composite = composite ? 1 : 0;
    Open(oldName.toStdString(), "new.txt");
    Commands->MatchFiles();

    QStringList shown;
    for (QMdiSubWindow* window : WindowsLeftToRight()) {
        QVERIFY(window->isVisible());
        shown << window->windowTitle();
    }
    // Example: "Old: DIR/sub/old.txt" becomes the temporary directory's path followed by
    // /sub/old.txt.
    titles.replaceInStrings("DIR", QString::fromStdString(Files->Dir().string()));
    QCOMPARE(shown, titles);
    QVERIFY(State.MatchShown());
    // Once shown, the comparison is no longer ready to run again.
    QVERIFY(!State.MatchReady());
    // With windows open the match menu is current, and it offers no Match Files.
    QCOMPARE(Frame->WindowListPosition(), kMatchWindowList);
}

void FileCommandsTest::cancelledRunLosesNothing_data() {
    QTest::addColumn<bool>("composite");
    QTest::addColumn<int>("pass");
    // Pass 0 cancels during the key pass, before any match box appears; 1 and 2 cancel in the
    // first or second match pass.
    QTest::newRow("key pass") << false << 0;
    QTest::newRow("first pass of two") << false << 1;
    QTest::newRow("second pass of two") << false << 2;
    QTest::newRow("composite pass") << true << 1;
}

void FileCommandsTest::cancelledRunLosesNothing() {
    QFETCH(bool, composite);
    QFETCH(int, pass);
    // Long files make each pass last long enough for the polling timer to see its box.
    Files->Write("old.txt", ManyLines('a'));
    Files->Write("new.txt", ManyLines('b'));
    Options.Composite = composite ? 1 : 0;
    Open("old.txt", "new.txt");

    // The cancel is pressed from inside the pass, before MatchFiles returns.
    DuringPass cancel(pass, ClickCancel);
    Commands->MatchFiles();
    // Done shows the wanted box appeared; without it, the pass would have ended before being
    // reached.
    QVERIFY(cancel.Done);

    // A cancelled run leaves no windows, no listing and no message, while both files stay open and
    // ready.
    QCOMPARE(MatchWindows(), 0);
    QVERIFY(State.MatchReady());
    QVERIFY(!State.MatchShown());
    QVERIFY(Session->MatchListing.Empty());
    QVERIFY(Dialogs->Messages.isEmpty());
    QVERIFY(FindMenuItem(*Frame->menuBar(), CM_MATCHFILES)->isEnabled());

    Commands->MatchFiles();
    QCOMPARE(MatchWindows(), composite ? 1 : 2);
    QVERIFY(ListingHolds("line 19999"));
}

void FileCommandsTest::fileChangedDuringRun_data() {
    QTest::addColumn<int>("pass");
    QTest::addColumn<QString>("file");
    // The key pass reads the Old file first: that is the one it is reading when it changes.
    QTest::newRow("key pass") << 0 << "old.txt";
    QTest::newRow("first match pass") << 1 << "new.txt";
    QTest::newRow("second match pass") << 2 << "old.txt";
}

// Changing a file under a running comparison ends it with a message naming the file; the
// next Match Files compares the file as it is now.
void FileCommandsTest::fileChangedDuringRun() {
    QFETCH(int, pass);
    QFETCH(QString, file);
    Files->Write("old.txt", ManyLines('a'));
    Files->Write("new.txt", ManyLines('b'));
    Open("old.txt", "new.txt");

    // Captured by reference in the lambda below; it lives until the end of the test, past the pass
    // that runs the lambda.
    const std::string changed = Path(file.toStdString());
    DuringPass change(pass, [&changed] { Append(changed, "appended\n"); });
    Commands->MatchFiles();
    QVERIFY(change.Done);

    QCOMPARE(Dialogs->Messages,
             QStringList{"The file " + QString::fromStdString(changed) +
                         " changed while being compared; run Match Files again."});
    // The run is dropped as a whole: no windows and an empty listing, while both files stay open
    // and ready.
    QCOMPARE(MatchWindows(), 0);
    QVERIFY(Session->MatchListing.Empty());
    QVERIFY(State.MatchReady() && State.OldOpen() && State.NewOpen() && !State.MatchShown());

    // Finding "appended" shows the rerun reads the line added during the first run.
    Commands->MatchFiles();
    QCOMPARE(MatchWindows(), 2);
    QVERIFY(ListingHolds("appended"));
}

void FileCommandsTest::fileChangedBeforeMatch_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("listed");   // a line the comparison shows
    QTest::addColumn<QString>("message");  // ending of the message, if any
    // Each row changes new.txt after it is opened and before Match Files; listed is a line the
    // comparison must then show.
    QTest::newRow("edited in place") << "edit"
                                     << "edited"
                                     << "";
    QTest::newRow("replaced by rename") << "rename"
                                        << "renamed"
                                        << "";
    // Its stream still reads it whole: compare what was chosen rather than refuse.
    QTest::newRow("removed") << "remove"
                             << "X"
                             << "";
    // A FIFO renamed onto the path is refused by its type, and the New side closes.
    QTest::newRow("replaced by a fifo") << "fifo"
                                        << ""
                                        << " is not a regular file.";
}

void FileCommandsTest::fileChangedBeforeMatch() {
    QFETCH(QString, change);
    QFETCH(QString, listed);
    QFETCH(QString, message);
    Open("old.txt", "new.txt");
    // The path is the same in every row; only what it names changes.
    const std::string path = Path("new.txt");
    // Rewritten in place, the file's only text is the line "edited".
    if (change == "edit") Files->Write("new.txt", "edited\n");
    if (change == "rename") {
        // Written beside new.txt and renamed over it, so new.txt becomes a different file under
        // the same name.
        Files->Write("saved.tmp", "renamed\n");
        std::filesystem::rename(Path("saved.tmp"), path);
    }
    // Removed after opening; the listed "X" comes from new.txt's ABXDEF text written in init.
    if (change == "remove") std::filesystem::remove(path);
    if (change == "fifo") {
        // Made under another name and renamed onto new.txt, since mkfifo fails on a path that
        // already exists.
        QCOMPARE(::mkfifo(Path("pipe").c_str(), 0600), 0);
        std::filesystem::rename(Path("pipe"), path);
    }

    Commands->MatchFiles();

    if (message.isEmpty()) {
        QCOMPARE(Dialogs->Messages, QStringList());
        QCOMPARE(MatchWindows(), 2);
        QVERIFY(ListingHolds(listed.toStdString()));
    } else {
        QCOMPARE(Dialogs->Messages,
                 QStringList{"The file " + QString::fromStdString(path) + message});
        QCOMPARE(MatchWindows(), 0);
        // Refusing the FIFO closes the New side entirely, so Match Files is no longer ready.
        QVERIFY(!State.NewOpen() && !Session->NewFile.IsOpen() && !State.MatchReady());
    }
}

// Commands that would close a file or a window under a running pass are refused, and the
// comparison completes.
void FileCommandsTest::commandsWaitForRunningPass() {
    Files->Write("old.txt", ManyLines('a'));
    Files->Write("new.txt", ManyLines('b'));
    Open("old.txt", "new.txt");
    // With Options accepted, a Configure that got through would discard the comparison, and the
    // final checks would catch that.
    Dialogs->OptionsOk = true;

    bool menuHeld = false;
    // Runs in the first match pass; menuHeld records whether the menu bar was disabled at that
    // moment.
    DuringPass meddle(1, [this, &menuHeld] {
        menuHeld = !Frame->menuBar()->isEnabled();
        // Close Both, both Opens, Configure and Match Files again: any of these that ran would
        // close a file, show a dialog or discard the comparison.
        for (int id : {CM_CLOSEBOTH, CM_OPENOLD, CM_OPENNEW, CM_CONFIGURE, CM_MATCHFILES}) {
            Frame->Command(id);
        }
    });
    Commands->MatchFiles();

    QVERIFY(meddle.Done);
    QVERIFY(menuHeld);
    // Only the two dialogs of Open appear, so neither Open sent during the pass reached its file
    // dialog.
    QCOMPARE(Dialogs->Forms.size(), std::size_t{2});  // only the two of Open
    QCOMPARE(MatchWindows(), 2);
    QVERIFY(State.OldOpen() && State.NewOpen() && State.MatchShown());
    // The menu bar is enabled again once the run ends.
    QVERIFY(Frame->menuBar()->isEnabled());
}

// Open Old and Open New are refused during the run, so they must not look available, not
// even after the New window's pass has loaded the match menu.
void FileCommandsTest::buttonsGreyThroughTheRun() {
    Files->Write("old.txt", ManyLines('a'));
    Files->Write("new.txt", ManyLines('b'));
    Open("old.txt", "new.txt");
    // One mask per watcher, in the order the passes trigger them.
    QStringList enabledDuring;
    auto record = [this, &enabledDuring] {
        TToolBar& toolBar = *Frame->GetToolBar();
        QString mask;
        for (std::size_t i = 0; i < toolBar.ItemCount(); ++i)
            mask += toolBar.Item(i).Enabled ? u'1' : u'0';
        enabledDuring << mask;
    };
    // Two independent watchers, each with its own timer and count: one acts in the first match
    // pass and the other in the second.
    DuringPass first(1, record);
    DuringPass second(2, record);
    Commands->MatchFiles();

    // One all-zero mask per pass, with one character per toolbar button.
    QCOMPARE(enabledDuring, QStringList({"00000000000", "00000000000"}));
    // After the run Open Old is available again, while Match Files stays grey because the
    // comparison is shown.
    QVERIFY(Frame->GetToolBar()->ItemFor(CM_OPENOLD)->Enabled);
    QVERIFY(!Frame->GetToolBar()->ItemFor(CM_MATCHFILES)->Enabled);
}

void FileCommandsTest::arrangementsPutOldFirst_data() {
    QTest::addColumn<int>("command");
    QTest::newRow("Tile Vertical") << CM_TILECHILDREN;
    QTest::newRow("Tile Horizontal") << CM_TILEHORIZONTAL;
    QTest::newRow("Cascade") << CM_CASCADECHILDREN;
}

// The New window is made first; every arrangement still puts Old left, on top, or at the
// cascade's start, and a cascaded window keeps most of the client.
void FileCommandsTest::arrangementsPutOldFirst() {
    QFETCH(int, command);
    Open("old.txt", "new.txt");
    Commands->MatchFiles();
    // A fixed client size of 800 by 600 gives the proportion checks below real numbers.
    Frame->MdiClient()->resize(800, 600);
    Frame->Command(command);

    // Windows are told apart by title: the one starting with "Old" is Old, and any other is New.
    QRect oldPlace, newPlace;
    for (QMdiSubWindow* window : Frame->MdiClient()->subWindowList()) {
        (window->windowTitle().startsWith("Old") ? oldPlace : newPlace) = window->geometry();
    }
    // Old is neither right of nor below New, and the two do not start at one point, so each
    // arrangement really separates them.
    QVERIFY(oldPlace.x() <= newPlace.x() && oldPlace.y() <= newPlace.y());
    QVERIFY(oldPlace.topLeft() != newPlace.topLeft());
    const QSize area = Frame->MdiClient()->viewport()->size();
    if (command == CM_CASCADECHILDREN) {
        for (const QRect& place : {oldPlace, newPlace}) {
            // The thresholds use integer arithmetic: for an 800 by 600 viewport a cascaded window
            // needs at least 600 by 450, and it must lie wholly inside the viewport.
            QVERIFY(place.width() >= area.width() * 3 / 4);
            QVERIFY(place.height() >= area.height() * 3 / 4);
            QVERIFY(QRect(QPoint(0, 0), area).contains(place));
        }
    }
}

void FileCommandsTest::closingFrameDuringPassEndsAfterIt() {
    Files->Write("old.txt", ManyLines('a'));
    Files->Write("new.txt", ManyLines('b'));
    Open("old.txt", "new.txt");

    // Closes the frame from inside the first match pass.
    DuringPass close(1, [this] { Frame->close(); });
    Commands->MatchFiles();
    QVERIFY(close.Done);

    // The frame is still up after the pass, and the run ended without leaving match windows.
    QVERIFY(Frame->isVisible());
    QCOMPARE(MatchWindows(), 0);
    // The quit comes on a later turn of the event loop, so it is counted only after processEvents,
    // and exactly once.
    QCoreApplication::processEvents();
    QCOMPARE(QuitCalls, 1);
}

}  // namespace zw

QTEST_MAIN(zw::FileCommandsTest)
#include "file_commands_test.moc"
