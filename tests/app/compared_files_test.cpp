#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/command_dialogs.h"
#include "app/file_change_bar.h"
#include "app/file_commands.h"
#include "app/file_drops.h"
#include "app/find_bar.h"
#include "app/frame_window.h"
#include "app/match_session.h"
#include "common/command_ids.h"
#include "tests/app/scripted_dialogs.h"
#include "tests/engine/engine_fixture.h"
#include "toolbar/tool_bar.h"

namespace zw {
namespace {

// Also answers Go to Line.
class SilentDialogs : public test::ScriptedDialogs {
public:
    // Records which file the dialog would offer first and answers with Line, or with nothing while
    // Line is unset.
    std::optional<FileLine> AskLine(LineNumber, LineNumber, FileRole initial) override {
        Asked = initial;
        return Line;
    }
    std::optional<FileLine> Line;   // the answer to Go to Line
    std::optional<FileRole> Asked;  // the file Go to Line offered first
};

// "line 1" .. "line count", one of them changed in the New file so the files differ.
std::string Numbered(int count, int changed = 0) {
    std::string text;
    for (int i = 1; i <= count; ++i) {
        text += "line " + std::to_string(i) + (i == changed ? " changed" : "") + "\n";
    }
    return text;
}

void Append(const std::string& path, const std::string& bytes) {
    // Append mode writes the file in place instead of replacing it. The temporary stream closes at
    // the end of the statement.
    std::ofstream(path, std::ios::binary | std::ios::app) << bytes;
}

}  // namespace

class ComparedFilesTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void reloadKeepsTheTopLine_data();
    void reloadKeepsTheTopLine();
    void barTellsOfChangesOnDisk_data();
    void barTellsOfChangesOnDisk();
    void reloadButtonComparesAfresh();
    void goToLineShowsItAtTheTop_data();
    void goToLineShowsItAtTheTop();
    void findBarMarksHits_data();
    void findBarMarksHits();
    void escClosesTheFindBar();
    void droppedFilesAreCompared_data();
    void droppedFilesAreCompared();

private:
    void Compare(bool composite);
    TMatchWindow* Active() const;
    bool ListingHolds(const std::string& text) const;

    // Temporary folder holding old.txt and new.txt, recreated in init for each test.
    std::unique_ptr<test::TempFiles> Files;
    std::string OldPath;
    std::string NewPath;
    // Options and State are handed to the session, frame and commands built in init. Compare sets
    // Options.Composite before each comparison.
    Settings Options;
    SessionState State;
    std::unique_ptr<MatchSession> Session;
    SilentDialogs Dialogs;
    std::unique_ptr<TMatchFrameWindow> Frame;
    std::unique_ptr<TFileCommands> Commands;
};

void ComparedFilesTest::init() {
    Files = std::make_unique<test::TempFiles>();
    OldPath = Files->Write("old.txt", Numbered(300));
    NewPath = Files->Write("new.txt", Numbered(300, 150));
    Options = Settings();
    State = SessionState();
    Session = std::make_unique<MatchSession>(Options, [] {});
    Dialogs = SilentDialogs();
    Frame = std::make_unique<TMatchFrameWindow>(Options, State, QString(), false);
    // A fixed size gives the scrolling and hit-in-view checks a known page of rows.
    Frame->resize(800, 500);
    Frame->show();
    // Built last, over every member above, and reset first in cleanup.
    Commands = std::make_unique<TFileCommands>(*Frame, Options, State, *Session, Dialogs);
}

void ComparedFilesTest::cleanup() {
    // Reverse order of init: the commands before the frame they act on, the widgets before the
    // session and files.
    Commands.reset();
    Frame.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(QApplication::topLevelWidgets(), QWidgetList());
    Session.reset();
    Files.reset();
}

void ComparedFilesTest::Compare(bool composite) {
    // Set before CompareFiles so the comparison opens in one window or two as asked.
    Options.Composite = composite ? 1 : 0;
    Commands->CompareFiles({OldPath, NewPath, {}, {}});
    QVERIFY(State.MatchShown());
    QVERIFY(Active() != nullptr);
}

// The comparison window of the active subwindow, or null if there is none or it holds another
// widget.
TMatchWindow* ComparedFilesTest::Active() const {
    QMdiSubWindow* current = Frame->MdiClient()->currentSubWindow();
    return current != nullptr ? qobject_cast<TMatchWindow*>(current->widget()) : nullptr;
}

// Searches every listing record's text. It tells whether a reload or reload button really read the
// files again.
bool ComparedFilesTest::ListingHolds(const std::string& text) const {
    const Listing& listing = Session->MatchListing;
    for (std::size_t i = 0; i < listing.Size(); ++i) {
        if (listing.Line(i).Text.find(text) != std::string_view::npos) return true;
    }
    return false;
}

void ComparedFilesTest::reloadKeepsTheTopLine_data() {
    QTest::addColumn<bool>("composite");
    QTest::addColumn<int>("topLine");   // of the Old file, brought to the top first
    QTest::addColumn<int>("oldLines");  // in the rewritten Old file, below one inserted line
    QTest::addColumn<bool>("kept");     // false: the line is gone, the view starts at the top
    QTest::newRow("two windows, the line still there") << false << 120 << 310 << true;
    QTest::newRow("composite, the line still there") << true << 200 << 310 << true;
    QTest::newRow("the file shrank below the line") << false << 250 << 100 << false;
}

void ComparedFilesTest::reloadKeepsTheTopLine() {
    QFETCH(bool, composite);
    QFETCH(int, topLine);
    QFETCH(int, oldLines);
    QFETCH(bool, kept);
    Compare(composite);
    QVERIFY(Active()->ShowLine({FileRole::Old, LineNumber(topLine)}));
    const std::optional<FileLine> before = Active()->TopLine();
    QVERIFY(before.has_value());
    // The view really scrolled, so a jump back to the top would show.
    QVERIFY(Active()->Scroller().YPos > 0);
    // Rewritten in place, the way an editor that keeps the file's inode saves it.
    Files->Write("old.txt", "inserted\n" + Numbered(oldLines));
    // Reload compares afresh without asking anything, so no message may appear.
    Frame->Command(CM_RELOAD);
    QVERIFY(State.MatchShown());
    QVERIFY(ListingHolds("inserted"));
    QVERIFY(Dialogs.Messages.isEmpty());
    if (kept) {
        QCOMPARE(Active()->TopLine(), before);
    } else {
        QCOMPARE(Active()->Scroller().YPos, 0);
    }
}

void ComparedFilesTest::barTellsOfChangesOnDisk_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reloadOffered");
    // All three changes are told, but only a file still on disk offers Reload.
    QTest::newRow("written in place") << "write"
                                      << "The New file %1 has changed on disk." << true;
    QTest::newRow("replaced by rename") << "rename"
                                        << "The New file %1 has changed on disk." << true;
    QTest::newRow("removed") << "remove"
                             << "The New file %1 is no longer on disk." << false;
}

void ComparedFilesTest::barTellsOfChangesOnDisk() {
    QFETCH(QString, change);
    QFETCH(QString, text);
    QFETCH(bool, reloadOffered);
    Compare(false);
    FileChangeBar& bar = *Frame->ChangeNotice();
    QVERIFY(bar.isHidden());
    const std::size_t records = Session->MatchListing.Size();
    if (change == "write") {
        Append(NewPath, "more\n");
    } else if (change == "rename") {
        // Written under another name, then renamed over new.txt, the way a save that replaces the
        // file works.
        const std::string saved = Files->Write("new.txt.tmp", Numbered(10));
        std::filesystem::rename(saved, NewPath);
    } else {
        std::filesystem::remove(NewPath);
    }
    // QTRY_VERIFY waits because the change is noticed through the event loop, not at once.
    QTRY_VERIFY(bar.isVisible());
    QCOMPARE(bar.Text(), text.arg(QString::fromStdString(NewPath)));
    QCOMPARE(bar.ReloadButton()->isVisible(), reloadOffered);
    // The bar only tells: nothing is compared again until the user asks.
    QCOMPARE(Session->MatchListing.Size(), records);
    // The bar sits above the MDI area and pushes it down rather than covering it.
    QVERIFY(Frame->MdiClient()->geometry().top() >= bar.geometry().bottom());

    // After a rename the new file is the one watched; a file that comes back is told too.
    bar.hide();
    // In the remove case this recreates the file. In the rename case it writes to the file that
    // replaced the watched one.
    Append(NewPath, "again\n");
    QTRY_VERIFY(bar.isVisible());
    QCOMPARE(bar.Text(), QStringLiteral("The New file %1 has changed on disk.")
                             .arg(QString::fromStdString(NewPath)));
}

void ComparedFilesTest::reloadButtonComparesAfresh() {
    Compare(true);
    Append(OldPath, "appended\n");
    FileChangeBar& bar = *Frame->ChangeNotice();
    QTRY_VERIFY(bar.isVisible());
    // Only told so far: the listing lacks the appended line until Reload is clicked.
    QVERIFY(!ListingHolds("appended"));
    QTest::mouseClick(bar.ReloadButton(), Qt::LeftButton);
    QVERIFY(ListingHolds("appended"));
    QVERIFY(bar.isHidden());
    // With the bar gone, the MDI area starts again right below the toolbar.
    QCOMPARE(Frame->MdiClient()->geometry().top(), Frame->GetToolBar()->geometry().bottom() + 1);
}

void ComparedFilesTest::goToLineShowsItAtTheTop_data() {
    QTest::addColumn<bool>("composite");
    QTest::addColumn<FileLine>("line");
    QTest::addColumn<FileRole>("offered");
    QTest::addColumn<qint64>("topRow");
    QTest::newRow("two windows, Old line")
        << false << FileLine{FileRole::Old, 120} << FileRole::Old << qint64{119};
    QTest::newRow("two windows, New line below the change")
        << false << FileLine{FileRole::New, 200} << FileRole::Old << qint64{199};
    QTest::newRow("composite, New line below the change")
        << true << FileLine{FileRole::New, 200} << FileRole::New << qint64{200};
}

// The row of the line goes to the top, in both windows of a comparison.
void ComparedFilesTest::goToLineShowsItAtTheTop() {
    QFETCH(bool, composite);
    QFETCH(FileLine, line);
    QFETCH(FileRole, offered);
    QFETCH(qint64, topRow);
    Compare(composite);
    // The answer AskLine returns when the command asks for a line.
    Dialogs.Line = line;
    Frame->Command(CM_GOTOLINE);
    QCOMPARE(Dialogs.Asked, offered);
    for (QMdiSubWindow* window : Frame->MdiClient()->subWindowList()) {
        // Each window of the comparison has the row at its top, not only the active one.
        QCOMPARE(qobject_cast<TMatchWindow*>(window->widget())->Scroller().YPos, topRow);
    }
    QVERIFY(Dialogs.Messages.isEmpty());
}

// Searched from the top of the Old window (the active one), whose lines read "line 1" to
// "line 300".
void ComparedFilesTest::findBarMarksHits_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWords");
    QTest::addColumn<QList<int>>("commands");  // after Enter in the bar
    QTest::addColumn<int>("line");             // of the Old file at the hit; 0: none
    QTest::addColumn<QString>("note");
    const QList<int> none;
    QTest::newRow("first hit") << "line 250" << false << false << none << 250 << "";
    QTest::newRow("case folded") << "LINE 250" << false << false << none << 250 << "";
    QTest::newRow("case kept") << "LINE 250" << true << false << none << 0 << "Not found";
    QTest::newRow("part of a word") << "ine 25" << false << false << none << 25 << "";
    QTest::newRow("whole words only") << "ine 25" << false << true << none << 0 << "Not found";
    QTest::newRow("next hit") << "line 25" << false << false << QList<int>{CM_FINDNEXT} << 250
                              << "";
    // Find Next from the only hit goes round from the top and finds it again, and the note says
    // so.
    QTest::newRow("next goes round to the only hit")
        << "line 250" << false << false << QList<int>{CM_FINDNEXT} << 250 << "Went on from the top";
    QTest::newRow("previous from the first hit goes round to the bottom")
        << "line 3" << false << false << QList<int>{CM_FINDPREV} << 300
        << "Went on from the bottom";
}

void ComparedFilesTest::findBarMarksHits() {
    QFETCH(QString, text);
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWords);
    QFETCH(QList<int>, commands);
    QFETCH(int, line);
    QFETCH(QString, note);
    Compare(false);
    Frame->Command(CM_FIND);
    FindBar& bar = *Frame->GetFindBar();
    QVERIFY(bar.isVisible());
    // The find bar sits below the MDI area, not over it.
    QVERIFY(Frame->MdiClient()->geometry().bottom() < bar.geometry().top());
    bar.MatchCaseBox()->setChecked(matchCase);
    bar.WholeWordsBox()->setChecked(wholeWords);
    QTest::keyClicks(bar.TextField(), text);
    // Enter starts the search from the top of the active Old window. The listed commands then
    // repeat it with the same text.
    QTest::keyClick(bar.TextField(), Qt::Key_Return);
    for (int command : commands) Frame->Command(command);
    // Wait until the search has finished before reading its note or hit.
    QTRY_VERIFY(!bar.Running());
    QCOMPARE(bar.Note(), note);
    TMatchWindow& window = *Active();
    if (line == 0) {
        QVERIFY(!window.CurrentHit());
        return;
    }
    QVERIFY(window.CurrentHit());
    const ListingRecord& hit = Session->MatchListing.Line(window.CurrentHit()->Record);
    QCOMPARE(hit.OldNumber, LineNumber(line));
    // The hit's row is in view, in both windows.
    const std::int64_t row = line - 1;
    for (QMdiSubWindow* sub : Frame->MdiClient()->subWindowList()) {
        const MatchGeometry& view = qobject_cast<TMatchWindow*>(sub->widget())->Scroller();
        // The row must lie in the page shown, from YPos up to but not including YPos + YPage.
        QVERIFY(view.YPos <= row && row < view.YPos + view.YPage);
    }
}

void ComparedFilesTest::escClosesTheFindBar() {
    Compare(true);
    Frame->Command(CM_FIND);
    FindBar& bar = *Frame->GetFindBar();
    QTest::keyClicks(bar.TextField(), "line 9");
    Frame->Command(CM_FINDNEXT);
    QVERIFY(Active()->CurrentHit());
    // Escape in the text field hides the bar and clears the current hit as well.
    QTest::keyClick(bar.TextField(), Qt::Key_Escape);
    QVERIFY(bar.isHidden());
    QVERIFY(!Active()->CurrentHit());
}

void ComparedFilesTest::droppedFilesAreCompared_data() {
    QTest::addColumn<bool>("composite");       // with a comparison shown first; else none
    QTest::addColumn<QStringList>("dropped");  // "other": a third file; "DIR": the folder
    QTest::addColumn<QString>("where");        // "old", "new" window or "frame"
    QTest::addColumn<QString>("oldFile");      // compared afterwards; "" none
    QTest::addColumn<QString>("newFile");
    QTest::addColumn<QString>("message");
    // Two files dropped anywhere are compared in the order given, so new.txt becomes the Old file.
    QTest::newRow("two files anywhere") << false << QStringList{"new.txt", "old.txt"} << "frame"
                                        << "new.txt"
                                        << "old.txt"
                                        << "";
    // One file replaces only the file of the window it lands on.
    QTest::newRow("one file on the New window") << false << QStringList{"other.txt"} << "new"
                                                << "old.txt"
                                                << "other.txt"
                                                << "";
    QTest::newRow("one file on the Old window") << false << QStringList{"other.txt"} << "old"
                                                << "other.txt"
                                                << "new.txt"
                                                << "";
    // In the composite window the right half stands for the New file.
    QTest::newRow("one file on the composite window's right half")
        << true << QStringList{"other.txt"} << "new"
        << "old.txt"
        << "other.txt"
        << "";
    // Refused drops keep the comparison already shown and tell why. DIR in the message is replaced
    // with the folder's path.
    QTest::newRow("a folder is refused") << false << QStringList{"DIR"} << "frame"
                                         << "old.txt"
                                         << "new.txt"
                                         << "DIR is a folder; Zwilline compares files.";
    QTest::newRow("three files are refused")
        << false << QStringList{"old.txt", "new.txt", "other.txt"} << "frame"
        << "old.txt"
        << "new.txt"
        << "Drop one or two files: 3 were dropped.";
}

void ComparedFilesTest::droppedFilesAreCompared() {
    QFETCH(bool, composite);
    QFETCH(QStringList, dropped);
    QFETCH(QString, where);
    QFETCH(QString, oldFile);
    QFETCH(QString, newFile);
    QFETCH(QString, message);
    Files->Write("other.txt", Numbered(5));
    const QString dir = QString::fromStdString(Files->Dir().string());
    Compare(composite);
    FileDrops drops(*Frame, *Commands, Dialogs);
    QList<QUrl> urls;
    for (const QString& name : dropped) {
        urls << QUrl::fromLocalFile(name == "DIR" ? dir : dir + "/" + name);
    }
    // The default point, near the top middle of the frame, used when where is "frame".
    QPoint at(Frame->width() / 2, 5);
    for (QMdiSubWindow* sub : Frame->MdiClient()->subWindowList()) {
        auto* window = qobject_cast<TMatchWindow*>(sub->widget());
        const bool oldSide = window->Side == MatchSide::Old;
        // Skips every window for "frame". For "old" it keeps only the Old window; for "new" it
        // keeps any other, the composite one included.
        if (where == "frame" || (where == "old") != oldSide) continue;
        // Three quarters across a composite window lands on its New half. 20 pixels in is enough
        // in a single-file window.
        const int x = window->Side == MatchSide::Composite ? window->width() * 3 / 4 : 20;
        // Mapped into the frame's coordinates, where the drop point is given.
        at = window->mapTo(Frame.get(), QPoint(x, 20));
    }
    // Drop reports success exactly when no message is expected.
    QCOMPARE(drops.Drop(urls, at), message.isEmpty());
    QCOMPARE(Dialogs.Messages,
             message.isEmpty() ? QStringList() : QStringList{message.replace("DIR", dir)});
    // Accepted or refused, a comparison stays shown, and the session's paths tell which files it
    // holds.
    QVERIFY(State.MatchShown());
    QCOMPARE(QString::fromStdString(Session->OldPath), dir + "/" + oldFile);
    QCOMPARE(QString::fromStdString(Session->NewPath), dir + "/" + newFile);
}

}  // namespace zw

QTEST_MAIN(zw::ComparedFilesTest)
#include "compared_files_test.moc"
