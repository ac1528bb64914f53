#pragma once

#include <QPoint>
#include <QRect>

namespace zw {

// Height of the strip at the top of the frame's client area that the toolbar occupies.
inline constexpr int kToolBarHeight = 29;

// The frame's first position and size on a desktop: from a twelfth of its width and a sixth
// of its height, five sixths wide and two thirds high.
QRect InitialFrameRect(const QRect& desktop);

// The desktop's centre, on which the splash picture is centred.
QPoint DesktopCentreOf(const QRect& desktop);

}  // namespace zw
