#pragma once

#include <Qt>

class QMdiArea;

namespace zw {

// The arrangements take the match windows Old (or composite) first, then New, then any
// other window in the order it was made, whichever was made first.

// Tiles the client's open (not minimised) windows: Qt::Vertical puts them side by side,
// Qt::Horizontal one above the other, each taking an equal share of the client.
void TileSubWindows(QMdiArea& client, Qt::Orientation orientation);

// Cascades the open windows from the top left, each a title bar's height further in and as
// large as the client allows with those offsets, the last one in front and active.
void CascadeSubWindows(QMdiArea& client);

// Lines the minimised windows up along the bottom edge of the client, left to right.
void ArrangeIcons(QMdiArea& client);

}  // namespace zw
