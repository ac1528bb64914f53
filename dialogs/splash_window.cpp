#include "dialogs/splash_window.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QThread>
#include <QWindow>
#include <thread>

namespace zw {

namespace {

// The window system shows a new window asynchronously; until it is exposed, painting reaches
// nothing. Wait for that, handling no input, for at most this long.
constexpr int kExposeTimeoutMs = 1000;

// From the centre to the window's top-left corner: on a 640 x 480 desktop the window spans
// x 203 to 435 and y 186 to 293.
constexpr QPoint kCentreToCorner{117, 54};

void WaitUntilExposed(QWidget& window) {
    QElapsedTimer waited;
    waited.start();
    while (!window.windowHandle()->isExposed() && waited.elapsed() < kExposeTimeoutMs) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(5);
    }
}

// Holds the thread without handling events, asleep so that it costs no processor time.
// A sleep may end early (a signal), so it is resumed until the whole wait has passed.
void HoldFor(std::chrono::milliseconds wait) {
    const auto end = std::chrono::steady_clock::now() + wait;
    while (std::chrono::steady_clock::now() < end) std::this_thread::sleep_until(end);
}

}  // namespace

TSplashWindow::TSplashWindow(QPoint desktopCentre, QWidget* parent, const QString& picture)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), SplashBitmap(picture) {
    setGeometry(QRect(desktopCentre - kCentreToCorner, WindowSize));
    setFixedSize(WindowSize);
}

void TSplashWindow::paintEvent(QPaintEvent*) {
    if (SplashBitmap.isNull()) return;
    QPainter painter(this);
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    // Only the picture area's size is copied from the picture's top-left corner.
    painter.drawPixmap(SplashImageRect.topLeft(), SplashBitmap,
                       QRect(QPoint(0, 0), SplashImageRect.size()));
}

void ShowSplash(QPoint desktopCentre, QWidget* parent, std::chrono::milliseconds wait) {
    TSplashWindow splash(desktopCentre, parent);
    splash.show();
    WaitUntilExposed(splash);
    splash.repaint();
    HoldFor(wait);
}

}  // namespace zw
