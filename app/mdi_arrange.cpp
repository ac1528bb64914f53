#include "app/mdi_arrange.h"

#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <algorithm>

#include "matchwin/match_window.h"

namespace zw {
namespace {

// Old (or the composite window) before New, then any other window in creation order.
int ArrangeRank(const QMdiSubWindow* window) {
    const auto* match = qobject_cast<const TMatchWindow*>(window->widget());
    if (match == nullptr) return 2;
    return match->Side == MatchSide::New ? 1 : 0;
}

// The visible windows, minimised or not, in arrangement order.
QList<QMdiSubWindow*> WindowsWhere(QMdiArea& client, bool minimised) {
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : client.subWindowList(QMdiArea::CreationOrder)) {
        if (window->isVisible() && window->isMinimized() == minimised) windows.append(window);
    }
    std::stable_sort(windows.begin(), windows.end(), [](auto* left, auto* right) {
        return ArrangeRank(left) < ArrangeRank(right);
    });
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

void CascadeSubWindows(QMdiArea& client) {
    const QList<QMdiSubWindow*> windows = WindowsWhere(client, false);
    if (windows.isEmpty()) return;
    const QRect area = client.viewport()->rect();
    const int step =
        windows.front()->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, windows.front());
    const int offsets = static_cast<int>(windows.size()) - 1;
    // Every window keeps at least half the client, however many there are.
    const QSize size(std::max(area.width() - offsets * step, area.width() / 2),
                     std::max(area.height() - offsets * step, area.height() / 2));
    const int maxX = area.width() - size.width();
    const int maxY = area.height() - size.height();
    for (int i = 0; i <= offsets; ++i) {
        QMdiSubWindow* window = windows[i];
        window->showNormal();
        window->setGeometry(std::min(i * step, maxX), std::min(i * step, maxY), size.width(),
                            size.height());
        window->raise();
    }
    // The one in front takes the focus, so the active window is never hidden behind another.
    client.setActiveSubWindow(windows.back());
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
