/*
 * Stores one guarded window pointer per match side and hands out a window by side, or all live
 * windows except the caller, in slot order.
 */
#include "matchwin/match_window_table.h"

namespace zw {
namespace {

std::size_t SlotOf(MatchSide side) { return static_cast<std::size_t>(side); }

}  // namespace

void MatchWindowTable::Enter(MatchSide side, QWidget* window) { Slots.at(SlotOf(side)) = window; }

QWidget* MatchWindowTable::Window(MatchSide side) const { return Slots.at(SlotOf(side)).data(); }

std::vector<QWidget*> MatchWindowTable::Others(const QWidget* self) const {
    std::vector<QWidget*> others;
    for (const QPointer<QWidget>& slot : Slots) {
        // Both a slot whose window was destroyed and the asking window itself are left out.
        if (slot && slot.data() != self) others.push_back(slot.data());
    }
    return others;
}

}  // namespace zw
