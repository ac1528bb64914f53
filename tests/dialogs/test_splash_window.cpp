// The start-up splash: its place, its frame and picture, and its wait.
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QtTest>
#include <ctime>

#include "dialogs/splash_window.h"

namespace zw {

class TestSplashWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(pictureDir_.isValid());
        // A stand-in for the program's picture, of the same 202 x 77 size, in one colour.
        picture_ = pictureDir_.filePath(QStringLiteral("splash.png"));
        QPixmap red(202, 77);
        red.fill(Qt::red);
        QVERIFY(red.save(picture_));
    }

    void cleanup() { QVERIFY(QApplication::topLevelWidgets().isEmpty()); }

    void centredOnTheGivenPoint_data() {
        QTest::addColumn<QPoint>("centre");
        QTest::addColumn<QPoint>("topLeft");
        QTest::newRow("640x480 desktop") << QPoint(320, 240) << QPoint(203, 186);
        QTest::newRow("1920x1080 desktop") << QPoint(960, 540) << QPoint(843, 486);
        QTest::newRow("desktop left of the primary screen")
            << QPoint(-640, 300) << QPoint(-757, 246);
    }
    void centredOnTheGivenPoint() {
        QFETCH(QPoint, centre);
        QFETCH(QPoint, topLeft);
        TSplashWindow splash(centre, nullptr, picture_);
        splash.show();
        QCOMPARE(splash.geometry(), QRect(topLeft, QSize(233, 108)));
        QVERIFY(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    }

    // The frame runs along the outermost pixels; the picture fills the area from (15, 15).
    void framesThePicture() {
        TSplashWindow splash(QPoint(320, 240), nullptr, picture_);
        QImage image = splash.grab().toImage();
        QCOMPARE(image.size(), QSize(233, 108));
        for (QPoint edge : {QPoint(0, 0), QPoint(232, 0), QPoint(0, 107), QPoint(232, 107),
                            QPoint(116, 0), QPoint(116, 107), QPoint(0, 54), QPoint(232, 54)})
            QCOMPARE(image.pixelColor(edge), QColor(Qt::black));
        QColor background = splash.palette().color(QPalette::Window);
        QCOMPARE(image.pixelColor(1, 1), background);
        QCOMPARE(image.pixelColor(231, 106), background);
        QCOMPARE(image.pixelColor(15, 15), QColor(Qt::red));
        QCOMPARE(image.pixelColor(216, 91), QColor(Qt::red));
        QCOMPARE(image.pixelColor(217, 92), background);
    }

    void missingPictureLeavesThePlainBackground() {
        TSplashWindow splash(QPoint(320, 240), nullptr, QStringLiteral(":/pictures/none.png"));
        QImage image = splash.grab().toImage();
        QColor background = splash.palette().color(QPalette::Window);
        for (QPoint point : {QPoint(0, 0), QPoint(232, 107), QPoint(15, 15), QPoint(116, 54)})
            QCOMPARE(image.pixelColor(point), background);
    }

    void showSplashHoldsForTheWait_data() {
        QTest::addColumn<int>("waitMs");
        QTest::newRow("wait skipped") << 0;
        QTest::newRow("short wait") << 150;
        QTest::newRow("long wait") << 400;
    }
    void showSplashHoldsForTheWait() {
        QFETCH(int, waitMs);
        QElapsedTimer timer;
        timer.start();
        const std::clock_t processorStart = std::clock();
        ShowSplash(QPoint(320, 240), nullptr, std::chrono::milliseconds(waitMs));
        const double processorMs = 1000.0 * double(std::clock() - processorStart) / CLOCKS_PER_SEC;
        QVERIFY(timer.elapsed() >= waitMs);
        QVERIFY2(timer.elapsed() < waitMs + 1000, "the splash held the program too long");
        // The wait sleeps: showing and painting take about a millisecond of processor time,
        // where a busy wait would take the whole wait, or its share of a loaded machine.
        QVERIFY2(processorMs < 25, qPrintable(QString::number(processorMs)));
    }

private:
    QTemporaryDir pictureDir_;
    QString picture_;
};

}  // namespace zw

QTEST_MAIN(zw::TestSplashWindow)
#include "test_splash_window.moc"
