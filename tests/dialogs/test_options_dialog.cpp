/*
 * Tests TOptionsDialog, which shows a zw::Settings record in three number fields and six check
 * boxes. On OK it writes every shown value back into that same record and sets two SessionState
 * flags. OpenDialog builds and opens the dialog on a caller's record. Tests then edit fields,
 * press buttons or keys, and compare the record through Describe. The stored MaxCompare is one
 * below the count shown, so 149 shows as 150 and a shown 1 stores 0. A refused entry keeps the
 * dialog open and leaves the record and both flags untouched.
 */
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "common/session_state.h"
#include "dialogs/options_dialog.h"
#include "engine/settings.h"

// Lets zw::Settings serve as a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(zw::Settings)

namespace {

// All nine fields in one line, so that a failed comparison shows what differs.
QString Describe(const zw::Settings& s) {
    return QStringLiteral(
               "Composite=%1 FullList=%2 BoldForAdd=%3 IgnoreCase=%4 IgnoreWSpace=%5 "
               "TabSize=%6 MinSync=%7 MaxCompare=%8 Anchored=%9")
        .arg(s.Composite)
        .arg(s.FullList)
        .arg(s.BoldForAdd)
        .arg(s.IgnoreCase)
        .arg(s.IgnoreWSpace)
        .arg(s.TabSize)
        .arg(s.MinSync)
        .arg(s.MaxCompare)
        .arg(s.Anchored);
}

// FullList keeps its default, which the rows below show as checked. MaxCompare 299 shows as 300.
zw::Settings AllOn() {
    zw::Settings s;
    s.Composite = 1;
    s.BoldForAdd = 1;
    s.IgnoreCase = 1;
    s.IgnoreWSpace = 1;
    s.TabSize = 4;
    s.MinSync = 9;
    s.MaxCompare = 299;
    s.Anchored = 1;
    return s;
}

// Opens the dialog as Configure does, with the dialog on screen and active.
struct OpenDialog {
    // A reference, so OK writes into the caller's record, which the tests then inspect.
    zw::Settings& TheSettings;
    zw::SessionState State;
    // Initialised in declaration order after TheSettings and State, so the dialog gets a bound
    // reference and a built state; declaring it above them would break that.
    zw::TOptionsDialog Dialog{nullptr, TheSettings, State};

    explicit OpenDialog(zw::Settings& settings) : TheSettings(settings) {
        // open() does not block. Activating the window gives the dialog the focus that the key
        // tests rely on.
        Dialog.open();
        Dialog.activateWindow();
    }
    QLineEdit* Field(const QString& name) { return Dialog.findChild<QLineEdit*>(name); }
    QCheckBox* Box(const QString& name) { return Dialog.findChild<QCheckBox*>(name); }
    QLabel* Problem() { return Dialog.findChild<QLabel*>(QStringLiteral("ProblemLine")); }
    void Click(QDialogButtonBox::StandardButton which) {
        Dialog.findChild<QDialogButtonBox*>()->button(which)->click();
    }
};

}  // namespace

class OptionsDialogTest : public QObject {
    Q_OBJECT

private slots:
    // Each OpenDialog lives on a test's stack, so its dialog must be gone here.
    void cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }

    void opensWithStoredValues_data() {
        QTest::addColumn<zw::Settings>("stored");
        QTest::addColumn<QStringList>("numbers");  // tab size, lines to match, lines to compare
        QTest::addColumn<QList<bool>>("boxes");    // 301, 302, 308, 303, 304, anchored

        // The defaults are tab size 8, MinSync 4 and MaxCompare 149 (shown plus one as 150), with
        // only FullList on.
        QTest::newRow("defaults show 8, 4 and 150")
            << zw::Settings{} << QStringList{"8", "4", "150"}
            << QList<bool>{false, true, false, false, false, false};
        QTest::newRow("every option on") << AllOn() << QStringList{"4", "9", "300"}
                                         << QList<bool>{true, true, true, true, true, true};
        zw::Settings zeroCount;
        zeroCount.MaxCompare = 0;
        // The shown count is the stored one plus one, so 0 + 1 = 1.
        QTest::newRow("a stored zero count shows as 1")
            << zeroCount << QStringList{"8", "4", "1"}
            << QList<bool>{false, true, false, false, false, false};
        zw::Settings odd;
        odd.TabSize = -56;
        // FullList 2 is shown as checked.
        odd.FullList = 2;
        odd.MinSync = 40000;
        // Out-of-range values are shown raw, not clamped.
        QTest::newRow("values no field accepts are shown as they are")
            << odd << QStringList{"-56", "40000", "150"}
            << QList<bool>{false, true, false, false, false, false};
    }
    void opensWithStoredValues() {
        QFETCH(zw::Settings, stored);
        QFETCH(QStringList, numbers);
        QFETCH(QList<bool>, boxes);
        OpenDialog d(stored);
        const QStringList shown{d.Field("TabSizeField")->text(), d.Field("MinSyncField")->text(),
                                d.Field("MaxCompareField")->text()};
        QCOMPARE(shown, numbers);
        const QList<bool> checked{
            d.Box("CompositeBox")->isChecked(),    d.Box("FullListBox")->isChecked(),
            d.Box("BoldForAddBox")->isChecked(),   d.Box("IgnoreCaseBox")->isChecked(),
            d.Box("IgnoreWSpaceBox")->isChecked(), d.Box("AnchoredBox")->isChecked()};
        QCOMPARE(checked, boxes);
    }

    void okAppliesWhatIsShown_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<zw::Settings>("expected");

        // Pressing OK with nothing changed still stores every value and sets both flags.
        QTest::newRow("untouched defaults store MaxCompare 149 again")
            << QString("TabSizeField") << QString("8") << zw::Settings{};
        zw::Settings s;
        s.MaxCompare = 0;
        // A shown 1 maps back to a stored 0.
        QTest::newRow("a count of 1 is stored as 0") << QString("MaxCompareField") << "1" << s;
        s = {};
        s.MaxCompare = 32766;
        // A shown 32767 stores 32766, the top end of the same offset.
        QTest::newRow("largest count") << QString("MaxCompareField") << "32767" << s;
        s = {};
        s.MinSync = 32767;
        QTest::newRow("largest lines to match") << QString("MinSyncField") << "32767" << s;
        s = {};
        s.TabSize = 127;
        QTest::newRow("largest tab size") << QString("TabSizeField") << "127" << s;
        s = {};
        s.TabSize = 12;
        // Blanks around the digits are trimmed before the number is read.
        QTest::newRow("blanks around a number") << QString("TabSizeField") << " 12 " << s;
    }
    void okAppliesWhatIsShown() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(zw::Settings, expected);
        zw::Settings settings;
        OpenDialog d(settings);
        // Only one field changes; every other shown value must round-trip to its default.
        d.Field(field)->setText(text);
        d.Click(QDialogButtonBox::Ok);
        QCOMPARE(d.Dialog.result(), int(QDialog::Accepted));
        QCOMPARE(Describe(settings), Describe(expected));
        // Both flags are set after every accepted OK, including the untouched row.
        QVERIFY(d.State.OptionsApplied);
        QVERIFY(d.State.SettingsChanged);
    }

    // The values a field refuses are those the settings file would not give back unchanged,
    // and text that is no number at all: none of them may reach the settings.
    void okRefusesOtherEntries_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");

        const QString tab = "TabSizeField";
        const QString tabMessage = "\"Tab size\" must be a whole number from 1 to 127.";
        const QString sync = "MinSyncField";
        const QString syncMessage =
            "\"Consecutive lines which must be matched\" must be a whole number from 1 to 32767.";
        const QString compare = "MaxCompareField";
        const QString compareMessage =
            "\"Max lines to compare before advancing\" must be a whole number from 1 to 32767.";

        QTest::newRow("tab size empty") << tab << "" << tabMessage;
        QTest::newRow("tab size 0") << tab << "0" << tabMessage;
        QTest::newRow("tab size 128 turns negative in the file") << tab << "128" << tabMessage;
        QTest::newRow("tab size 300 loses its high bits") << tab << "300" << tabMessage;
        QTest::newRow("tab size negative") << tab << "-3" << tabMessage;
        QTest::newRow("tab size letters") << tab << "abc" << tabMessage;
        QTest::newRow("lines to match 32768") << sync << "32768" << syncMessage;
        QTest::newRow("lines to match 40000") << sync << "40000" << syncMessage;
        QTest::newRow("lines to match digits then letters") << sync << "12a" << syncMessage;
        QTest::newRow("count 0") << compare << "0" << compareMessage;
        QTest::newRow("count 32768") << compare << "32768" << compareMessage;
        QTest::newRow("count 70000") << compare << "70000" << compareMessage;
        // A leading plus sign is refused even though it reads as a number.
        QTest::newRow("count with a plus sign") << compare << "+5" << compareMessage;
        // Too long for any integer type, so it must be refused rather than read as some other
        // value.
        QTest::newRow("count far too long") << compare << "99999999999999999999" << compareMessage;
    }
    void okRefusesOtherEntries() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, message);
        zw::Settings settings = AllOn();
        OpenDialog d(settings);
        // Unchecking this box before the refused OK shows that a refusal applies nothing, not even
        // the valid parts.
        d.Box("CompositeBox")->setChecked(false);
        // Ctrl+A followed by Delete empties the field by keys, so the typed text fully replaces
        // what was shown.
        QTest::keyClick(d.Field(field), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(d.Field(field), Qt::Key_Delete);
        QTest::keyClicks(d.Field(field), text);
        d.Click(QDialogButtonBox::Ok);

        QVERIFY(d.Dialog.isVisible());
        QCOMPARE(d.Problem()->text(), message);
        QVERIFY(d.Problem()->isVisible());
        // Focus returns to the refused field.
        QCOMPARE(d.Dialog.focusWidget(), d.Field(field));
        QCOMPARE(Describe(settings), Describe(AllOn()));
        QVERIFY(!d.State.OptionsApplied);
        QVERIFY(!d.State.SettingsChanged);

        // Once the field is put right, OK applies everything shown.
        QTest::keyClicks(d.Field(field), "7");
        // Editing hides the problem line. For rows such as 70000, an appended 7 would still be out
        // of range, so this step passes only if the refused text no longer stands in front of the
        // new key.
        QVERIFY(!d.Problem()->isVisible());
        d.Click(QDialogButtonBox::Ok);
        QCOMPARE(d.Dialog.result(), int(QDialog::Accepted));
        // The box cleared before the refusal is now applied along with the rest.
        QCOMPARE(settings.Composite, 0);
        QVERIFY(d.State.OptionsApplied);
    }

    void checkBoxesMapToFlags_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<zw::Settings>("expected");

        zw::Settings s;
        s.Composite = 1;
        QTest::newRow("Show Old/New in same window") << "CompositeBox" << s;
        s = {};
        // FullList defaults to 1, so clicking its box clears it to 0.
        s.FullList = 0;
        QTest::newRow("Full listing") << "FullListBox" << s;
        s = {};
        s.BoldForAdd = 1;
        QTest::newRow("Use bold font for Adds") << "BoldForAddBox" << s;
        s = {};
        s.IgnoreCase = 1;
        QTest::newRow("Ignore upper/lower case") << "IgnoreCaseBox" << s;
        s = {};
        s.IgnoreWSpace = 1;
        QTest::newRow("Ignores spaces and tabs") << "IgnoreWSpaceBox" << s;
        s = {};
        s.Anchored = 1;
        QTest::newRow("Anchor on unique lines") << "AnchoredBox" << s;
    }
    void checkBoxesMapToFlags() {
        QFETCH(QString, box);
        QFETCH(zw::Settings, expected);
        zw::Settings settings;
        OpenDialog d(settings);
        // The row tag doubles as the box's expected label.
        QCOMPARE(d.Box(box)->text(), QString::fromLatin1(QTest::currentDataTag()));
        // A click near the left edge at mid-height toggles the box once.
        QTest::mouseClick(d.Box(box), Qt::LeftButton, {}, QPoint(4, d.Box(box)->height() / 2));
        d.Click(QDialogButtonBox::Ok);
        QCOMPARE(Describe(settings), Describe(expected));
    }

    void cancelChangesNothing_data() {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel button") << false;
        QTest::newRow("Escape key") << true;
    }
    void cancelChangesNothing() {
        QFETCH(bool, escape);
        zw::Settings settings = AllOn();
        OpenDialog d(settings);
        // Every box is toggled and every field set to a valid 2, so any leak into the record would
        // show.
        for (QCheckBox* box : d.Dialog.findChildren<QCheckBox*>()) box->toggle();
        for (QLineEdit* field : d.Dialog.findChildren<QLineEdit*>()) field->setText("2");
        // Escape sent to a field must still reject the whole dialog.
        if (escape)
            QTest::keyClick(d.Field("MinSyncField"), Qt::Key_Escape);
        else
            d.Click(QDialogButtonBox::Cancel);
        QCOMPARE(d.Dialog.result(), int(QDialog::Rejected));
        QVERIFY(!d.Dialog.isVisible());
        QCOMPARE(Describe(settings), Describe(AllOn()));
        QVERIFY(!d.State.OptionsApplied);
        QVERIFY(!d.State.SettingsChanged);
    }

    void enterActsAsOk_data() {
        QTest::addColumn<QString>("focus");
        QTest::newRow("on a check box") << "IgnoreCaseBox";
        QTest::newRow("on a number field") << "MaxCompareField";
    }
    void enterActsAsOk() {
        QFETCH(QString, focus);
        zw::Settings settings;
        OpenDialog d(settings);
        // Waits until the dialog is the active window; until then, setFocus below may not take
        // effect.
        QVERIFY(QTest::qWaitForWindowActive(&d.Dialog));
        QWidget* target = d.Dialog.findChild<QWidget*>(focus);
        target->setFocus();
        // Return must accept from a check box and from a line edit alike.
        QTest::keyClick(target, Qt::Key_Return);
        QCOMPARE(d.Dialog.result(), int(QDialog::Accepted));
        QVERIFY(d.State.OptionsApplied);
    }

    // Configure runs the dialog with exec(); an OK clicked inside that loop applies.
    void execReturnsAcceptedAfterOk() {
        zw::Settings settings;
        zw::SessionState state;
        zw::TOptionsDialog dialog(nullptr, settings, state);
        // Fires inside exec()'s loop. The tab size is set and OK is clicked before exec() returns.
        QTimer::singleShot(0, &dialog, [&dialog] {
            dialog.findChild<QLineEdit*>("TabSizeField")->setText("3");
            dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        QCOMPARE(dialog.exec(), int(QDialog::Accepted));
        // The tab size typed inside the modal loop has been applied by the time exec() returns.
        QCOMPARE(settings.TabSize, 3);
        QVERIFY(state.SettingsChanged);
    }
};

QTEST_MAIN(OptionsDialogTest)
#include "test_options_dialog.moc"
