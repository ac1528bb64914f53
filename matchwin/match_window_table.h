#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <vector>

#include "matchwin/listing_rows.h"

namespace zw {

// The match windows by side, through which the Old and New windows keep in step. A slot
// holds a guarded pointer, so it empties itself when its window is destroyed: a request
// can never reach a closed window, nor a later object that happens to take its place.
// One instance lives at the application level.
class MatchWindowTable {
public:
    // Puts window in the slot of side, in place of any window there before.
    void Enter(MatchSide side, QWidget* window);
    QWidget* Window(MatchSide side) const;
    // The live windows of the table other than self, in slot order.
    std::vector<QWidget*> Others(const QWidget* self) const;

private:
    std::array<QPointer<QWidget>, 3> Slots;  // indexed by MatchSide
};

}  // namespace zw
