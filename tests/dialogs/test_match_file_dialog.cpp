/*
 * Exercises TMatchFileDialog, the chooser behind Open Old and Open New, and its mask matcher
 * MatchesMask, against a small tree built once under a temporary directory. Each test builds a
 * Run, which hands the dialog a file name string and a SessionState and then opens it. After OK,
 * tests read the chosen path back from that string and the BAK choice from the state. Before every
 * test the process's current directory moves into docs, so a dialog started from "*.*" lists docs.
 * Afterwards the directory is restored and no top-level widget may remain. Widgets are found by
 * object name, so renaming them in the dialog breaks these lookups.
 */
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "common/session_state.h"
#include "dialogs/file_selection.h"
#include "dialogs/match_file_dialog.h"

using zw::FileDialogTemplate;

namespace {

// A name that is not UTF-8: the byte 0xFF.
const std::string OddName = "b\xff.txt";

// Creates or truncates the file with one line. The temporary stream closes the file at the end of
// the statement.
void Touch(const std::string& path) { std::ofstream(path) << "x\n"; }

// Texts come in display order, so comparisons against them also check how the dialog sorts its
// lists.
QStringList Texts(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
    return texts;
}

// A press and release, then the second press that the view takes as a double click.
void DoubleClick(QListWidget* list, QListWidgetItem* item) {
    // Item rectangles are in viewport coordinates, which is why the events go to the viewport
    // rather than to the list itself.
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// One dialog run as Open Old or Open New run it.
struct Run {
    // The dialog is given this string, and the tests expect the chosen full path in it after OK.
    // Cancel and relisting leave the start value.
    std::string FileName;
    zw::SessionState State;
    // Declared after FileName and State because members are built in declaration order and the
    // dialog is constructed from both. Moving it up would hand it members not yet built.
    zw::TMatchFileDialog Dialog;

    // Builds the state inside the member initializer, so UseBakForOld is already set before the
    // dialog is constructed from it.
    static zw::SessionState WithBak(bool useBak) {
        zw::SessionState state;
        state.UseBakForOld = useBak;
        return state;
    }

    Run(FileDialogTemplate t, std::string start, std::optional<std::string> other = {},
        bool useBak = false)
        : FileName(std::move(start)),
          State(WithBak(useBak)),
          Dialog(nullptr, t, FileName, std::move(other), State) {
        // open() shows the dialog without blocking, so a test can drive its widgets and read
        // results straight after construction.
        Dialog.open();
    }
    // These lookups return null when the layout has no widget with that name; layouts() relies on
    // this for BakBox.
    QLineEdit* Name() { return Dialog.findChild<QLineEdit*>("NameField"); }
    QString Directory() { return Dialog.findChild<QLabel*>("DirectoryLine")->text(); }
    QListWidget* Files() { return Dialog.findChild<QListWidget*>("FilesList"); }
    QListWidget* Directories() { return Dialog.findChild<QListWidget*>("DirectoriesList"); }
    QLabel* Problem() { return Dialog.findChild<QLabel*>("ProblemLine"); }
    QCheckBox* BakBox() { return Dialog.findChild<QCheckBox*>("UseBakBox"); }
    // Clears first, so the typed keys replace the name instead of extending it.
    void Type(const QString& text) {
        Name()->clear();
        QTest::keyClicks(Name(), text);
    }
    void Click(QDialogButtonBox::StandardButton which) {
        // Takes the first button box found. click() emits its signals synchronously, so the
        // outcome can be checked on the very next line.
        Dialog.findChild<QDialogButtonBox*>()->button(which)->click();
    }
};

}  // namespace

// Fixture tree, under a temporary root:
//   docs/old.txt docs/new.txt docs/notes.md docs/README docs/b<0xFF>.txt
//   docs/sub/inner.txt
class MatchFileDialogTest : public QObject {
    Q_OBJECT

    QTemporaryDir Temp;
    // Set once in initTestCase to the symlink-free form of the temporary path; every expected path
    // in these tests is built from it.
    QString Root;      // canonical path of the temporary root
    // Held as bytes so that paths holding the non-UTF-8 name compare with FileName byte for byte.
    std::string Docs;  // bytes of Root + "/docs"
    // The current directory before init, restored in cleanup so the move into docs does not
    // outlast a test.
    QString StartCurrent;

    std::string At(const QString& relative) { return (Root + '/' + relative).toStdString(); }

private slots:
    void initTestCase() {
        QVERIFY(Temp.isValid());
        Root = QFileInfo(Temp.path()).canonicalFilePath();
        Docs = At("docs");
        // mkpath creates docs and docs/sub in one call.
        QVERIFY(QDir(Root).mkpath("docs/sub"));
        for (const char* name : {"old.txt", "new.txt", "notes.md", "README", "sub/inner.txt"})
            Touch(Docs + '/' + name);
        Touch(Docs + '/' + OddName);
    }
    // QTemporaryDir cannot remove a name that is not UTF-8.
    void cleanupTestCase() { std::filesystem::remove_all(Root.toStdString()); }
    void init() {
        StartCurrent = QDir::currentPath();
        // From here on, a dialog started from "*.*" lists docs, which most expected values assume.
        QDir::setCurrent(QString::fromStdString(Docs));
    }
    void cleanup() {
        QDir::setCurrent(StartCurrent);
        // Every Run lives on a test's stack, so its dialog must already be destroyed here.
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }

    void masks_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<bool>("matches");
        QTest::newRow("*.* takes a name with a dot") << "old.txt"
                                                     << "*.*" << true;
        // *.* also takes a name with no dot, and old.* takes the bare name old, so a dot before a
        // final star in the mask may match nothing.
        QTest::newRow("*.* takes a name without a dot") << "README"
                                                        << "*.*" << true;
        QTest::newRow("name.* takes the bare name") << "old"
                                                    << "old.*" << true;
        QTest::newRow("extension mask") << "old.txt"
                                        << "*.txt" << true;
        QTest::newRow("other extension") << "notes.md"
                                         << "*.txt" << false;
        QTest::newRow("star matches across dots") << "a.tar.gz"
                                                  << "*.gz" << true;
        QTest::newRow("letter case counts") << "old.txt"
                                            << "*.TXT" << false;
        // é takes two bytes in UTF-8, so ? must step over a whole character; matching by byte
        // would need two ? per é.
        QTest::newRow("? is one character, even a multi-byte one")
            << QString::fromUtf8("r\u00e9sum\u00e9.txt") << "r?sum?.txt" << true;
        QTest::newRow("? is not zero characters") << "old.txt"
                                                  << "old?.txt" << false;
        // Trace: the star first stops before the leading "ab", ? takes "c" and "abd" is left over.
        // The star must then grow until the "ab" at offset 3, leaving ? to take "d".
        QTest::newRow("stars backtrack") << "abcabd"
                                         << "*ab?" << true;
    }
    void masks() {
        QFETCH(QString, name);
        QFETCH(QString, mask);
        QFETCH(bool, matches);
        // Names and masks go in as UTF-8 bytes.
        QCOMPARE(zw::MatchesMask(name.toStdString(), mask.toStdString()), matches);
    }

    // Root is already set here, because initTestCase runs before the data function of any test.
    void startsFromPreviousChoice_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("directory");  // relative to the root
        QTest::addColumn<QString>("name");
        QTest::newRow("nothing chosen: current directory, all files") << "*.*"
                                                                      << "docs"
                                                                      << "*.*";
        QTest::newRow("file chosen before: its directory, its name") << Root + "/docs/sub/inner.txt"
                                                                     << "docs/sub"
                                                                     << "inner.txt";
        // The gone directory does not exist, so the dialog falls back to the current directory but
        // keeps the name from the old path.
        QTest::newRow("directory gone: current directory, the old name") << Root + "/gone/x.txt"
                                                                         << "docs"
                                                                         << "x.txt";
    }
    void startsFromPreviousChoice() {
        QFETCH(QString, start);
        QFETCH(QString, directory);
        QFETCH(QString, name);
        Run run(FileDialogTemplate::OpenOld, start.toStdString());
        QCOMPARE(run.Directory(), Root + '/' + directory);
        QCOMPARE(run.Name()->text(), name);
        // The whole name is selected and the name field has focus, so the first key typed replaces
        // it.
        QCOMPARE(run.Name()->selectedText(), name);
        QCOMPARE(run.Dialog.focusWidget(), run.Name());
    }

    void startsInTheRootDirectory() {
        Run run(FileDialogTemplate::OpenOld, "/a.txt");
        QCOMPARE(run.Directory(), QString("/"));
        QCOMPARE(run.Name()->text(), QString("a.txt"));
        // The root directory has no parent, so no ".." entry appears. a.txt need not exist for its
        // name to be shown.
        QVERIFY(!Texts(run.Directories()).contains(".."));
    }

    void listsFilesByMaskAndDirectories() {
        Run run(FileDialogTemplate::OpenOld, "*.*");
        // Sorted without regard to letter case, which puts README last. The byte that is not UTF-8
        // shows as a backslash escape.
        QCOMPARE(Texts(run.Files()),
                 QStringList({"b\\xFF.txt", "new.txt", "notes.md", "old.txt", "README"}));
        // Only ".." and real subdirectories are listed; there is no "." entry.
        QCOMPARE(Texts(run.Directories()), QStringList({"..", "sub"}));
    }

    void typedNames_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chosen");     // the full path OK ends with; empty: stays open
        QTest::addColumn<QString>("directory");  // listed afterwards, relative to the root
        QTest::addColumn<QString>("name");       // in the name field afterwards
        QTest::addColumn<QString>("problem");    // the line saying why OK was refused

        const QString none;
        QTest::newRow("file in the listed directory") << "old.txt"
                                                      << "docs/old.txt" << none << none << none;
        QTest::newRow("relative path") << "sub/inner.txt"
                                       << "docs/sub/inner.txt" << none << none << none;
        // The accepted path is normalised: sub/../new.txt ends as docs/new.txt.
        QTest::newRow("path through ..") << "sub/../new.txt"
                                         << "docs/new.txt" << none << none << none;
        QTest::newRow("absolute path") << Root + "/docs/notes.md"
                                       << "docs/notes.md" << none << none << none;
        QTest::newRow("wildcard: lists with that mask") << "*.md" << none << "docs"
                                                        << "*.md" << none;
        QTest::newRow("wildcard in a subdirectory: lists it with that mask")
            << "sub/*.txt" << none << "docs/sub"
            << "*.txt" << none;
        QTest::newRow("directory: changes into it") << "sub" << none << "docs/sub"
                                                    << "*.*" << none;
        // An empty directory column stands for Root itself, as typedNames maps it.
        QTest::newRow("parent directory") << ".." << none << ""
                                          << "*.*" << none;
        // A missing file is reported with its full path, whereas the invalid paths below are
        // reported as typed.
        QTest::newRow("missing file: refused")
            << "nothere.txt" << none << "docs"
            << "nothere.txt"
            << "The file " + Root + "/docs/nothere.txt could not be found.";
        QTest::newRow("missing directory: refused") << "nodir/x.txt" << none << "docs"
                                                    << "nodir/x.txt"
                                                    << "nodir/x.txt is not a valid path.";
        QTest::newRow("file taken for a directory: refused") << "old.txt/x" << none << "docs"
                                                             << "old.txt/x"
                                                             << "old.txt/x is not a valid path.";
        const QString withNul = QString("old.txt") + QChar(0) + "x";
        // The embedded NUL must not end the name early: cut there, it would be old.txt, which
        // exists and would be accepted. The message shows the NUL as an escape.
        QTest::newRow("pasted NUL: refused, not cut short to an existing name")
            << withNul << none << "docs" << withNul << "old.txt\\x00x is not a valid path.";
        // A wildcard does not rescue a path whose directory is missing.
        QTest::newRow("wildcard in a missing directory: refused")
            << "nodir/*.txt" << none << "docs"
            << "nodir/*.txt"
            << "nodir/*.txt is not a valid path.";
    }
    void typedNames() {
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        QFETCH(QString, directory);
        QFETCH(QString, name);
        QFETCH(QString, problem);
        Run run(FileDialogTemplate::OpenOld, "*.*");
        // setText puts the whole value in at once, the NUL included.
        run.Name()->setText(typed);
        run.Click(QDialogButtonBox::Ok);

        if (!chosen.isEmpty()) {
            QCOMPARE(run.Dialog.result(), int(QDialog::Accepted));
            // An accepted run ends here; the remaining checks are for runs that stay open.
            QCOMPARE(QString::fromStdString(run.FileName), Root + '/' + chosen);
            return;
        }
        QVERIFY(run.Dialog.isVisible());
        // A refusal or a relisting leaves the caller's string at its start value.
        QCOMPARE(run.FileName, std::string("*.*"));
        QCOMPARE(run.Directory(), directory.isEmpty() ? Root : Root + '/' + directory);
        QCOMPARE(run.Name()->text(), name);
        // The problem line shows only for a refusal; rows that just relist expect it hidden.
        QCOMPARE(run.Problem()->isVisible(), !problem.isEmpty());
        if (!problem.isEmpty()) QCOMPARE(run.Problem()->text(), problem);
    }

    void maskFiltersTheFilesList() {
        Run run(FileDialogTemplate::OpenOld, "*.*");
        run.Type("*.txt");
        run.Click(QDialogButtonBox::Ok);
        QCOMPARE(Texts(run.Files()), QStringList({"b\\xFF.txt", "new.txt", "old.txt"}));
        run.Directories()->setCurrentRow(1);  // "sub": keeps the mask
        QCOMPARE(run.Name()->text(), QString("sub/*.txt"));
    }

    void okNeedsAName() {
        Run run(FileDialogTemplate::OpenOld, "*.*");
        QPushButton* ok = run.Dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        QVERIFY(ok->isEnabled());
        run.Name()->clear();
        QVERIFY(!ok->isEnabled());
    }

    // A name that is not valid UTF-8 is shown legibly and still chooses that very file.
    void undecodableNameKeepsItsBytes() {
        Run run(FileDialogTemplate::OpenOld, "*.*");
        const QList<QListWidgetItem*> items =
            run.Files()->findItems("b\\xFF.txt", Qt::MatchExactly);
        QCOMPARE(items.size(), 1);
        // Choosing the item copies its escaped display text into the name field. OK must still map
        // that text back to the raw byte, hence the comparison with Docs rather than a QString.
        run.Files()->setCurrentItem(items.first());
        QCOMPARE(run.Name()->text(), QString("b\\xFF.txt"));
        run.Click(QDialogButtonBox::Ok);
        QCOMPARE(run.Dialog.result(), int(QDialog::Accepted));
        QCOMPARE(run.FileName, Docs + '/' + OddName);
    }

    void startsWithAnUndecodableName() {
        // The start path holds the raw byte. It is shown escaped, and OK gives back the very same
        // bytes.
        Run run(FileDialogTemplate::OpenOld, Docs + '/' + OddName);
        QCOMPARE(run.Name()->text(), QString("b\\xFF.txt"));
        run.Click(QDialogButtonBox::Ok);
        QCOMPARE(run.FileName, Docs + '/' + OddName);
    }

    void doubleClicks() {
        Run run(FileDialogTemplate::OpenOld, "*.*");
        QListWidget* directories = run.Directories();
        QListWidgetItem* sub = directories->findItems("sub", Qt::MatchExactly).first();
        DoubleClick(directories, sub);
        QCOMPARE(run.Directory(), Root + "/docs/sub");
        // Entering a directory resets the name to *.*.
        QCOMPARE(run.Name()->text(), QString("*.*"));

        QListWidget* files = run.Files();
        // sub holds only inner.txt, so item 0 is that file, and double-clicking a file accepts at
        // once.
        DoubleClick(files, files->item(0));
        QCOMPARE(run.Dialog.result(), int(QDialog::Accepted));
        QCOMPARE(run.FileName, Docs + "/sub/inner.txt");
    }

    // The directory listed last is where the next dialog that starts from "*.*" opens.
    void nextDialogStartsWhereTheLastOneListed() {
        {
            Run run(FileDialogTemplate::OpenOld, "*.*");
            // A directory name plus OK only relists, so Cancel is still needed to end this dialog.
            run.Type("sub");
            run.Click(QDialogButtonBox::Ok);
            run.Click(QDialogButtonBox::Cancel);
            QCOMPARE(run.FileName, std::string("*.*"));
        }
        // This dialog has its own SessionState and another layout, yet it opens in docs/sub, so
        // the remembered directory is not carried by a Run's state.
        Run next(FileDialogTemplate::OpenNew, "*.*");
        QCOMPARE(next.Directory(), Root + "/docs/sub");
    }

    void layouts_data() {
        QTest::addColumn<FileDialogTemplate>("layout");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("bakBox");
        QTest::addColumn<QString>("otherLabel");
        QTest::newRow("4101") << FileDialogTemplate::OpenOld << "Open Old" << false << "";
        QTest::newRow("4100") << FileDialogTemplate::OpenNew << "Open New" << true << "";
        QTest::newRow("4580") << FileDialogTemplate::OpenOldBesideNew << "Open Old" << false
                              << "New file is:";
        QTest::newRow("4582") << FileDialogTemplate::OpenNewBesideOld << "Open New" << false
                              << "Old file is:";
    }
    void layouts() {
        QFETCH(FileDialogTemplate, layout);
        QFETCH(QString, caption);
        QFETCH(bool, bakBox);
        QFETCH(QString, otherLabel);
        std::optional<std::string> other;
        // Only the layouts that show another file are given one. The odd name checks that this
        // line escapes it too.
        if (!otherLabel.isEmpty()) other = Docs + '/' + OddName;
        // useBak is passed as true, so the box being clear at opening is checked against a stored
        // true.
        Run run(layout, "*.*", other, true);
        QCOMPARE(run.Dialog.windowTitle(), caption);
        QCOMPARE(run.BakBox() != nullptr, bakBox);
        if (bakBox) {
            QCOMPARE(run.BakBox()->text(), QString("Use *.BAK for Old"));
            QVERIFY(!run.BakBox()->isChecked());  // clear at opening, whatever was chosen last
        }
        auto* line = run.Dialog.findChild<QLabel*>("OtherFileLine");
        QCOMPARE(line != nullptr, !otherLabel.isEmpty());
        if (line) {
            // Shown as a full path with the non-UTF-8 byte escaped.
            QCOMPARE(line->text(), Root + "/docs/b\\xFF.txt");
            QStringList labels;
            for (const QLabel* label : run.Dialog.findChildren<QLabel*>()) labels << label->text();
            QVERIFY(labels.contains(otherLabel));
        }
    }

    void bakBoxIsReadOnOk_data() {
        QTest::addColumn<FileDialogTemplate>("layout");
        QTest::addColumn<bool>("before");
        QTest::addColumn<bool>("check");
        QTest::addColumn<QString>("typed");  // pressed OK on; empty: no OK
        QTest::addColumn<bool>("cancelAfter");
        QTest::addColumn<bool>("after");
        QTest::newRow("checked, OK on a file")
            << FileDialogTemplate::OpenNew << false << true << "new.txt" << false << true;
        QTest::newRow("clear, OK on a file")
            << FileDialogTemplate::OpenNew << true << false << "new.txt" << false << false;
        // Cancel keeps the stored false even though the box was checked.
        QTest::newRow("checked, Cancel")
            << FileDialogTemplate::OpenNew << false << true << "" << true << false;
        // OK on a mask only relists and does not store the box, so the later Cancel leaves false.
        QTest::newRow("checked, OK on a mask, then Cancel")
            << FileDialogTemplate::OpenNew << false << true << "*.txt" << true << false;
        // This layout has no box, so check must be false here because BakBox() is null. The stored
        // true then survives OK.
        QTest::newRow("layout without the box keeps the mode")
            << FileDialogTemplate::OpenNewBesideOld << true << false << "new.txt" << false << true;
    }
    void bakBoxIsReadOnOk() {
        QFETCH(FileDialogTemplate, layout);
        QFETCH(bool, before);
        QFETCH(bool, check);
        QFETCH(QString, typed);
        QFETCH(bool, cancelAfter);
        QFETCH(bool, after);
        Run run(layout, "*.*", Docs + "/old.txt", before);
        // A point near the left edge lands on the box; the box starts clear, so one click checks
        // it.
        if (check) QTest::mouseClick(run.BakBox(), Qt::LeftButton, {}, QPoint(4, 6));
        if (!typed.isEmpty()) {
            run.Type(typed);
            run.Click(QDialogButtonBox::Ok);
        }
        if (cancelAfter) run.Click(QDialogButtonBox::Cancel);
        // Read from the Run's own state, the one the dialog was constructed with.
        QCOMPARE(run.State.UseBakForOld, after);
    }

    // The commands run the dialog with exec().
    void execReturnsTheResult_data() {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("OK") << true << int(QDialog::Accepted) << Root + "/docs/old.txt";
        QTest::newRow("Cancel leaves the start path")
            << false << int(QDialog::Rejected) << Root + "/docs/new.txt";
    }
    void execReturnsTheResult() {
        QFETCH(bool, confirm);
        QFETCH(int, result);
        QFETCH(QString, fileName);
        // The buffer starts at new.txt, so the dialog opens in docs, and a rejected run must leave
        // the buffer at exactly that value.
        std::string buffer = Docs + "/new.txt";
        zw::SessionState state;
        zw::TMatchFileDialog dialog(nullptr, FileDialogTemplate::OpenOld, buffer, {}, state);
        // Tied to the dialog and fired once exec() below runs its loop. Return accepts the typed
        // old.txt; Escape rejects it.
        QTimer::singleShot(0, &dialog, [&] {
            auto* name = dialog.findChild<QLineEdit*>("NameField");
            name->setText("old.txt");
            QTest::keyClick(name, confirm ? Qt::Key_Return : Qt::Key_Escape);
        });
        QCOMPARE(dialog.exec(), result);
        QCOMPARE(QString::fromStdString(buffer), fileName);
    }
};

QTEST_MAIN(MatchFileDialogTest)
#include "test_match_file_dialog.moc"
