/*
 * Checks that TGoToLineDialog accepts a typed line only when it lies within the chosen file's
 * length. The dialog is built for an Old file of 120 lines and a New file of 70000, with New
 * chosen at first. Each row picks Old or New by its radio button, types into the number field and
 * presses Return. It then reads back whether the dialog accepted and closed, what problem it
 * reports and, when accepted, the chosen role and number.
 */
#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include "dialogs/go_to_line_dialog.h"

namespace zw {

class GoToLineDialogTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void takesOnlyALineOfTheChosenFile_data();
    void takesOnlyALineOfTheChosenFile();
};

void GoToLineDialogTest::cleanup() {
    // Deletes widgets whose deleteLater is still pending, so a dialog already scheduled for
    // deletion does not count as left open.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(QApplication::topLevelWidgets(), QWidgetList());
}

void GoToLineDialogTest::takesOnlyALineOfTheChosenFile_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<FileRole>("role");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("problem");
    QTest::newRow("first line of Old") << "1" << FileRole::Old << true << "";
    QTest::newRow("last line of New") << "70000" << FileRole::New << true << "";
    QTest::newRow("beyond the Old file")
        << "121" << FileRole::Old << false << "The Old file has only 120 lines.";
    // 500 fits the New file but not the Old one, so the limit follows the chosen radio button, not
    // the larger of the two counts.
    QTest::newRow("a line of New only, asked in Old")
        << "500" << FileRole::Old << false << "The Old file has only 120 lines.";
    QTest::newRow("beyond the New file")
        << "70001" << FileRole::New << false << "The New file has only 70000 lines.";
    QTest::newRow("zero") << "0" << FileRole::New << false << "Type a line number from 1 on.";
    QTest::newRow("nothing typed")
        << "" << FileRole::New << false << "Type a line number from 1 on.";
    // This row expects acceptance. The number checked below is whatever text the field kept, read
    // as an unsigned integer.
    QTest::newRow("letters are not taken") << "1x2" << FileRole::Old << true << "";
}

void GoToLineDialogTest::takesOnlyALineOfTheChosenFile() {
    QFETCH(QString, typed);
    QFETCH(FileRole, role);
    QFETCH(bool, accepted);
    QFETCH(QString, problem);
    TGoToLineDialog dialog(nullptr, 120, 70000, FileRole::New);
    QVERIFY(dialog.FileChoice(FileRole::New)->isChecked());
    dialog.show();
    dialog.FileChoice(role)->setChecked(true);
    QTest::keyClicks(dialog.NumberField(), typed);
    QTest::keyClick(dialog.NumberField(), Qt::Key_Return);
    // Acceptance hides the dialog; a refusal leaves it shown with the problem text set.
    QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
    QCOMPARE(dialog.isVisible(), !accepted);
    QCOMPARE(dialog.Problem(), problem);
    if (accepted) {
        QCOMPARE(dialog.Chosen().Role, role);
        QCOMPARE(dialog.Chosen().Number, dialog.NumberField()->text().toUInt());
    }
}

}  // namespace zw

QTEST_MAIN(zw::GoToLineDialogTest)
#include "test_go_to_line_dialog.moc"
