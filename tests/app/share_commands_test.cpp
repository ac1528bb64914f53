// Saving and printing a comparison from the windows: the File menu's Save Listing As writes
// each format from the listing shown, and a printout to PDF carries the header, the page
// numbers and every listed line.
#include "app/share_commands.h"

#include <QApplication>
#include <QMdiArea>
#include <QMenuBar>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "app/command_dialogs.h"
#include "app/file_commands.h"
#include "app/frame_menus.h"
#include "app/frame_window.h"
#include "app/listing_print.h"
#include "app/match_session.h"
#include "common/command_ids.h"
#include "tests/app/frame_test.h"
#include "tests/cli/shell_fixture.h"
#include "tests/engine/engine_fixture.h"

namespace zw {
namespace {

using test::Slurp;

// The text of a PDF file as pdftotext lays it out.
QString PdfText(const QString& pdf) {
    // Runs pdftotext with -layout and '-' as the output, so the text comes back on standard
    // output. The wait is capped at 30 seconds, and whatever had been written by then is returned,
    // which is empty if the tool never ran.
    QProcess process;
    process.start(QStringLiteral("pdftotext"),
                  {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

// Each slot gets a fresh frame from FrameTest. init opens the frame and builds TShareCommands over
// the frame, the options, the state, the session and the scripted dialogs. cleanup tears these
// down in reverse order.
class ShareCommandsTest : public test::FrameTest {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void menuOffersTheCommands();
    void savesEachFormat_data();
    void savesEachFormat();
    void unifiedDiffRefusedAfterAChange();
    void printoutHasHeaderPagesAndEveryLine_data();
    void printoutHasHeaderPagesAndEveryLine();
    void printoutOfTheSampleFiles();

private:
    // A path inside the temporary directory that holds the compared files.
    std::string Path(const std::string& name) const { return (Files->Dir() / name).string(); }
    void CompareLabelled(const std::string& oldBytes, const std::string& newBytes);

    std::unique_ptr<TShareCommands> Sharing;
};

void ShareCommandsTest::init() {
    OpenFrame({}, [] {});
    Sharing = std::make_unique<TShareCommands>(*Frame, Options, State, *Session, *Dialogs);
}

void ShareCommandsTest::cleanup() {
    // The sharing commands are destroyed first, so they never outlive the frame and session they
    // were built on.
    Sharing.reset();
    CloseFrame();
}

void ShareCommandsTest::CompareLabelled(const std::string& oldBytes, const std::string& newBytes) {
    // Writes the two files and compares them under the labels a/file.c and b/file.c, which the
    // saved formats repeat in their headers. The polling wait holds until the comparison has
    // opened its listing window.
    Commands->CompareFiles(
        {Files->Write("old.c", oldBytes), Files->Write("new.c", newBytes), "a/file.c", "b/file.c"});
    QTRY_VERIFY(!Frame->MdiClient()->subWindowList().isEmpty());
}

void ShareCommandsTest::menuOffersTheCommands() {
    CompareLabelled(test::Letters("ABC"), test::Letters("AXC"));
    // Each of the three commands must both appear in the menu bar and be bound in the frame's
    // command table.
    for (int id : {CM_SAVELISTING, CM_PRINT, CM_PRINTPREVIEW}) {
        QVERIFY(FindMenuItem(*Frame->menuBar(), id) != nullptr);
        QVERIFY(Frame->Commands().IsBound(id));
    }
}

void ShareCommandsTest::savesEachFormat_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("composite");
    QTest::addColumn<QString>("expected");
    // Format and composite travel through int columns. HTML rows are checked only for a fragment,
    // while the other formats must match byte for byte.
    const auto html = int(ExportFormat::Html);
    QTest::newRow("HTML, two windows")
        << html << 0 << "<td class=\"n\">2</td><td class=\"t a\">X</td></tr>";
    QTest::newRow("HTML, composite") << html << 1 << "<tr id=\"d1\" class=\"o\">";
    // ABC against AXC gives one hunk of three lines: A and C are common, B is deleted and X is
    // added, under the labels set by CompareLabelled.
    QTest::newRow("unified diff")
        << int(ExportFormat::Unified) << 0
        << "--- a/file.c\n+++ b/file.c\n@@ -1,3 +1,3 @@\n A\n-B\n+X\n C\n";
    // In plain text each row carries six-wide old and new line numbers, and a blank number marks
    // the side the line is missing from.
    QTest::newRow("plain text") << int(ExportFormat::Text) << 0
                                << "--- a/file.c\n+++ b/file.c\n     1     1 A\n     2       B\n"
                                   "           2 X\n     3     3 C\n";
}

void ShareCommandsTest::savesEachFormat() {
    QFETCH(int, format);
    QFETCH(int, composite);
    QFETCH(QString, expected);
    // Composite is set before the comparison so that the windows open in that mode.
    Options.Composite = static_cast<std::int16_t>(composite);
    CompareLabelled(test::Letters("ABC"), test::Letters("AXC"));
    const std::string target = Path("saved");
    QVERIFY(Sharing->SaveListing(QString::fromStdString(target), ExportFormat(format)));
    const std::string saved = Slurp(target);
    if (format == int(ExportFormat::Html)) {
        QVERIFY2(saved.find(expected.toStdString()) != std::string::npos, saved.c_str());
    } else {
        QCOMPARE(QString::fromStdString(saved), expected);
    }
    // A successful save shows the user no message at all.
    QCOMPARE(Dialogs->Messages, QStringList());
}

// A unified diff copies its lines from the files, so one changed since the comparison
// would not fit the listing.
void ShareCommandsTest::unifiedDiffRefusedAfterAChange() {
    CompareLabelled(test::Letters("ABC"), test::Letters("AXC"));
    // Appending to new.c after the comparison makes the file on disk differ from what the listing
    // was built from.
    std::ofstream(Path("new.c"), std::ios::app) << "more\n";
    QVERIFY(!Sharing->SaveListing(QString::fromStdString(Path("saved")), ExportFormat::Unified));
    // The refusal reaches the user exactly once, and the message names the command to run again.
    QCOMPARE(Dialogs->Messages.size(), 1);
    QVERIFY(Dialogs->Messages.front().contains(QStringLiteral("Match Files again")));
}

void ShareCommandsTest::printoutHasHeaderPagesAndEveryLine_data() {
    QTest::addColumn<int>("side");
    QTest::newRow("composite") << int(MatchSide::Composite);
    QTest::newRow("Old window") << int(MatchSide::Old);
    QTest::newRow("New window") << int(MatchSide::New);
}

void ShareCommandsTest::printoutHasHeaderPagesAndEveryLine() {
    QFETCH(int, side);
    // The printout is read back through pdftotext, so the test is skipped where that tool is
    // missing.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        QSKIP("pdftotext (poppler-utils) is not installed");
    }
    std::string oldText;
    std::string newText;
    for (int i = 1; i <= 150; ++i) {
        oldText += "line " + std::to_string(i) + "\n";
        newText += (i == 70 ? "changed " : "line ") + std::to_string(i) + "\n";
    }
    const std::string longLine = "long:" + std::string(300, 'y') + ":end\n";
    newText += longLine;
    const test::Comparison comparison = test::Compare(oldText, newText, Settings{.Composite = 1});
    Listing listing = test::ListingFrom(comparison.Records);
    listing.LargestLineNumber = comparison.LargestLineNumber;
    const QString pdf = QString::fromStdString(Path("printout.pdf"));
    QPdfWriter writer(pdf);
    const PrintJob job{
        listing, MatchSide(side), QStringLiteral("a/old.c"), QStringLiteral("b/new.c"), Options,
        State};
    // PrintListing returns the number of pages it produced, and each page footer below must show
    // that number as the total.
    const int pages = PrintListing(writer, job);
    QVERIFY(pages >= 3);
    const QString text = PdfText(pdf);
    for (int page = 1; page <= pages; ++page) {
        QVERIFY(text.contains(QStringLiteral("Page %1 of %2").arg(page).arg(pages)));
    }
    // simplified() collapses the spacing of the layout so the header words match as one string,
    // once per page.
    QCOMPARE(text.simplified().count(QStringLiteral("Old: a/old.c New: b/new.c")), pages);
    for (int i = 1; i <= 150; ++i) {
        const bool shown = side != int(MatchSide::New) || i != 70;
        QCOMPARE(text.contains(QStringLiteral("line %1\n").arg(i)), shown);
    }
    // The changed line and the long line exist only in New, so the Old window alone lacks them.
    QCOMPARE(text.contains(QStringLiteral("changed 70")), side != int(MatchSide::Old));
    if (side != int(MatchSide::Old)) {
        // The long line must appear split: its start, the wrap mark and its end must each be
        // present.
        QVERIFY(text.contains(QStringLiteral("long:yyy")));
        QVERIFY(text.contains(QChar(0x21AA)));
        QVERIFY(text.contains(QStringLiteral("yyy:end")));
    }
}

void ShareCommandsTest::printoutOfTheSampleFiles() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        QSKIP("pdftotext (poppler-utils) is not installed");
    }
    const std::string oldText = Slurp(SAMPLES "/old.c");
    const std::string newText = Slurp(SAMPLES "/new.c");
    const test::Comparison comparison = test::Compare(oldText, newText, Settings{.Composite = 1});
    Listing listing = test::ListingFrom(comparison.Records);
    listing.LargestLineNumber = comparison.LargestLineNumber;
    const QString pdf = QString::fromStdString(Path("samples.pdf"));
    // pages is declared outside the block because the writer must be destroyed inside it,
    // finishing the PDF, before the text is read back.
    int pages = 0;
    {
        QPdfWriter writer(pdf);
        const PrintJob job{listing,
                           MatchSide::Composite,
                           QStringLiteral("old.c"),
                           QStringLiteral("new.c"),
                           Options,
                           State};
        pages = PrintListing(writer, job);
    }
    // pdftotext places words by their positions, so runs of blanks are compared as one.
    const QString text = PdfText(pdf).simplified();
    QCOMPARE(text.count(QStringLiteral("Old: old.c New: new.c")), pages);
    for (int page = 1; page <= pages; ++page) {
        QVERIFY(text.contains(QStringLiteral("Page %1 of %2").arg(page).arg(pages)));
    }
    // Every line of both files, as far as it goes on its first row.
    for (const std::string& file : {oldText, newText}) {
        std::istringstream lines(file);
        for (std::string line; std::getline(lines, line);) {
            // Source lines are compared by their first 40 characters, with runs of blanks
            // collapsed just as in the extracted text.
            const QString start = QString::fromStdString(line).simplified().left(40);
            QVERIFY2(text.contains(start), qPrintable(start));
        }
    }
}

}  // namespace zw

// QTEST_MAIN creates the application object the frame windows need, then runs each private slot in
// turn, with init before and cleanup after each one.
QTEST_MAIN(zw::ShareCommandsTest)
#include "share_commands_test.moc"
