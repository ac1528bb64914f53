#include "app/frame_geometry.h"

namespace zw {

// Computed in int: a desktop of several screens may be wider than 16-bit products allow.
QRect InitialFrameRect(const QRect& desktop) {
    const int width = desktop.width();
    const int height = desktop.height();
    return {desktop.left() + width / 12, desktop.top() + height / 6, width * 5 / 6, height * 2 / 3};
}

QPoint DesktopCentreOf(const QRect& desktop) {
    return {desktop.left() + desktop.width() / 2, desktop.top() + desktop.height() / 2};
}

}  // namespace zw
