/*
 * Plain rectangle arithmetic that places the frame and the splash picture on a screen's available
 * area.
 */
#include "app/frame_geometry.h"

namespace zw {

// Computed in int: a desktop of several screens may be wider than 16-bit products allow.
QRect InitialFrameRect(const QRect& desktop) {
    const int width = desktop.width();
    const int height = desktop.height();
    // A desktop of 1200 by 900 at 0, 0 gives a frame at 100, 150, 1000 wide and 600 high.
    return {desktop.left() + width / 12, desktop.top() + height / 6, width * 5 / 6, height * 2 / 3};
}

QRect ClipToArea(const QRect& wanted, const QRect& available) {
    // Shrinking first keeps the moves below from pushing it past the opposite edge: 800 wide at x
    // 1800 on a 1280-wide area has its right moved to 1279, so its left becomes 480.
    QRect clipped(wanted.topLeft(), wanted.size().boundedTo(available.size()));
    if (clipped.right() > available.right()) clipped.moveRight(available.right());
    if (clipped.bottom() > available.bottom()) clipped.moveBottom(available.bottom());
    if (clipped.left() < available.left()) clipped.moveLeft(available.left());
    if (clipped.top() < available.top()) clipped.moveTop(available.top());
    return clipped;
}

QPoint DesktopCentreOf(const QRect& desktop) {
    return {desktop.left() + desktop.width() / 2, desktop.top() + desktop.height() / 2};
}

}  // namespace zw
