#pragma once

#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <chrono>

namespace zw {

// Where the program's pictures live in the resources.
inline const QString kSplashPicture = QStringLiteral(":/pictures/ZWILINBMP.png");

// How long the splash holds the program at start-up.
inline constexpr std::chrono::milliseconds kSplashTime{2000};

// The start-up window: a borderless 233 x 108 window centred on a point, showing the program's
// picture inside a thin black frame along its outermost pixels. Without the picture it shows
// only its background, and no frame.
class TSplashWindow : public QWidget {
public:
    static constexpr QSize WindowSize{233, 108};
    // The picture's area: a 15-pixel margin on every side.
    static constexpr QRect SplashImageRect{15, 15, 203, 78};

    // picture: the image to show; a path that does not load leaves the plain look.
    explicit TSplashWindow(QPoint desktopCentre, QWidget* parent = nullptr,
                           const QString& picture = kSplashPicture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap SplashBitmap;  // null when the picture could not be loaded
};

// Shows the splash centred on desktopCentre, paints it, and then holds the program asleep
// for `wait` (the start-up passes kSplashTime; tests pass 0) without handling any event, so
// nothing reacts to the user meanwhile. The splash is gone when this returns.
void ShowSplash(QPoint desktopCentre, QWidget* parent = nullptr,
                std::chrono::milliseconds wait = kSplashTime);

}  // namespace zw
