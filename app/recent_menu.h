#pragma once

#include <QObject>
#include <functional>
#include <vector>

#include "app/settings/remembered.h"

class QMenu;

namespace zw {

class TMatchFrameWindow;

// File > Recent Comparisons, in whichever menu the frame shows: the remembered pairs, newest
// first, each reopened and compared at once when chosen. A pair whose files are not both
// there any more is grayed, and Remove Missing Pairs takes such pairs off the list.
class RecentMenu : public QObject {
    Q_OBJECT
public:
    using Open = std::function<void(const RecentPair&)>;
    RecentMenu(TMatchFrameWindow& frame, std::vector<RecentPair>& recent, Open open);

    // Fills menu from the list as it is now.
    void Fill(QMenu& menu);

private:
    void Attach();

    TMatchFrameWindow& Frame;
    std::vector<RecentPair>& Recent;
    Open OpenPair;
};

}  // namespace zw
