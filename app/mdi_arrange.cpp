#include "app/mdi_arrange.h"

#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace zw {
namespace {

QList<QMdiSubWindow*> WindowsWhere(QMdiArea& client, bool minimised) {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : client.subWindowList()) {
        if (window->isVisible() && window->isMinimized() == minimised) windows.append(window);
    }
    return windows;
}

}  // namespace

void TileSubWindows(QMdiArea& client, Qt::Orientation orientation) {
    const QList<QMdiSubWindow*> windows = WindowsWhere(client, false);
    if (windows.isEmpty()) return;
    const QRect area = client.viewport()->rect();
    const int count = static_cast<int>(windows.size());
    const bool sideBySide = orientation == Qt::Vertical;
    const int length = sideBySide ? area.width() : area.height();
    for (int i = 0; i < count; ++i) {
        // Each window ends where the next begins, so rounding leaves no gap.
        const int from = length * i / count;
        const int to = length * (i + 1) / count;
        QMdiSubWindow* window = windows[i];
        window->showNormal();
        if (sideBySide) {
            window->setGeometry(from, 0, to - from, area.height());
        } else {
            window->setGeometry(0, from, area.width(), to - from);
        }
    }
}

void ArrangeIcons(QMdiArea& client) {
    const int bottom = client.viewport()->height();
    int x = 0;
    for (QMdiSubWindow* window : WindowsWhere(client, true)) {
        window->move(x, bottom - window->height());
        x += window->width();
    }
}

}  // namespace zw
