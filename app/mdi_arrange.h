#pragma once

#include <Qt>

class QMdiArea;

namespace zw {

// Tiles the client's open (not minimised) windows: Qt::Vertical puts them side by side,
// Qt::Horizontal one above the other, each taking an equal share of the client.
void TileSubWindows(QMdiArea& client, Qt::Orientation orientation);

// Lines the minimised windows up along the bottom edge of the client, left to right.
void ArrangeIcons(QMdiArea& client);

}  // namespace zw
