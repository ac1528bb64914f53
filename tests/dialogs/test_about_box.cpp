// The About box: what it shows and how it closes.
#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "dialogs/about_box.h"

namespace zw {

namespace {

// Ends a dialog that failed to close by itself, so a fault fails the test instead of hanging.
constexpr int kNotClosed = -1;

// The timer uses the dialog as its context, so it is dropped if the dialog is destroyed first.
// Otherwise, after 3000 ms it ends the dialog with kNotClosed, which matches neither Accepted (1)
// nor Rejected (0).
void CloseIfStillOpen(QDialog& dialog) {
    QTimer::singleShot(3000, &dialog, [&dialog] { dialog.done(kNotClosed); });
}

// Matches the exact text "OK", so a label that carried a mnemonic ampersand would not match.
// Returns null when no push button has that text.
QPushButton* OkButton(QDialog& dialog) {
    for (auto* button : dialog.findChildren<QPushButton*>())
        if (button->text() == QStringLiteral("OK")) return button;
    return nullptr;
}

// Labels with empty text are skipped, so a label that only holds the icon does not count.
QStringList LabelTexts(QDialog& dialog) {
    QStringList texts;
    for (auto* label : dialog.findChildren<QLabel*>())
        if (!label->text().isEmpty()) texts << label->text();
    return texts;
}

// The icon counts as shown when any label holds a non-null pixmap.
bool ShowsAPicture(QDialog& dialog) {
    for (auto* label : dialog.findChildren<QLabel*>())
        if (!label->pixmap().isNull()) return true;
    return false;
}

}  // namespace

class TestAboutBox : public QObject {
    Q_OBJECT

private slots:
    // Each box lives on a test's stack, and RunAboutBox returns only after its box is closed, so
    // no top-level widget may be left over here.
    void cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }

    void showsNameVersionAndOk() {
        TAboutBox box;
        QCOMPARE(box.windowTitle(), QStringLiteral("About Zwilline"));
        QStringList texts = LabelTexts(box);
        QVERIFY2(texts.contains(QStringLiteral("Zwilline (tm)")), qPrintable(texts.join('|')));
        QVERIFY2(texts.contains(QStringLiteral("Version 1.01b")), qPrintable(texts.join('|')));
        QPushButton* ok = OkButton(box);
        QVERIFY(ok);
        // Because OK is the default button, the Enter row of closes() can accept the box.
        QVERIFY(ok->isDefault());
    }

    void showsTheIconWhenItLoads() {
        // A real 32x32 file is written so that this icon path loads. The second box gets a
        // resource path with nothing behind it.
        QTemporaryDir dir;
        QString icon = dir.filePath(QStringLiteral("icon.png"));
        QPixmap picture(32, 32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(icon));
        TAboutBox withIcon(nullptr, icon);
        QVERIFY(ShowsAPicture(withIcon));
        TAboutBox without(nullptr, QStringLiteral(":/pictures/none.png"));
        QVERIFY(!ShowsAPicture(without));
        // A failed load adds no text label, so only the two texts remain.
        QCOMPARE(LabelTexts(without).size(), 2);
    }

    void closes_data() {
        QTest::addColumn<int>("key");  // 0: click OK
        QTest::addColumn<int>("result");
        QTest::newRow("OK clicked") << 0 << int(QDialog::Accepted);
        QTest::newRow("Enter") << int(Qt::Key_Return) << int(QDialog::Accepted);
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(QDialog::Rejected);
    }
    void closes() {
        QFETCH(int, key);
        QFETCH(int, result);
        TAboutBox box;
        // The zero-delay timer fires only once exec() below has started its event loop, so the
        // click or key reaches a box that is running modally.
        QTimer::singleShot(0, &box, [&box, key] {
            if (key == 0)
                QTest::mouseClick(OkButton(box), Qt::LeftButton);
            else
                QTest::keyClick(&box, Qt::Key(key));
        });
        // If the input fails to close the box, the 3000 ms fallback makes exec() return kNotClosed
        // and the comparison fails.
        CloseIfStillOpen(box);
        QCOMPARE(box.exec(), result);
    }

    void aboutCommandRunsTheBoxUntilOk() {
        bool clicked = false;
        // This is queued before RunAboutBox blocks and fires inside its modal loop, where the box
        // is the active modal widget. If no box is found, the lambda returns and clicked stays
        // false, so the test fails instead of clicking a null button.
        QTimer::singleShot(0, [&clicked] {
            auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!box) return;
            CloseIfStillOpen(*box);
            QTest::mouseClick(OkButton(*box), Qt::LeftButton);
            clicked = true;
        });
        RunAboutBox(nullptr);
        QVERIFY(clicked);
    }
};

}  // namespace zw

// QTEST_MAIN supplies main(): it creates the application object and runs each private slot in
// turn, calling cleanup after each one.
QTEST_MAIN(zw::TestAboutBox)
#include "test_about_box.moc"
