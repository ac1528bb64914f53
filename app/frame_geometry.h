#pragma once

#include <QPoint>
#include <QRect>

namespace zw {

// The frame's first position and size on a desktop (the available area of a screen, which
// need not start at 0, 0): a twelfth of its width and a sixth of its height in from its top
// left corner, five sixths wide and two thirds high.
QRect InitialFrameRect(const QRect& desktop);

// A remembered frame rectangle brought onto the available area of a screen: no larger than
// the area, and moved in from any edge it crosses (a screen that has since become smaller or
// gone).
QRect ClipToArea(const QRect& wanted, const QRect& available);

// The desktop's centre, on which the splash picture is centred.
QPoint DesktopCentreOf(const QRect& desktop);

}  // namespace zw
