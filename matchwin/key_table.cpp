/*
 * Maps a key pressed in a match window to scroll requests or a frame command. F1 is handled first;
 * every other key is looked up in a fixed table of eight scroll keys.
 */
#include "matchwin/key_table.h"

#include <algorithm>
#include <array>

#include "common/command_ids.h"

namespace zw {
namespace {

struct KeyBinding {
    int Key;
    KeyAction Action;
};

// Every request built here carries 0 as its third member.
constexpr ScrollRequest Vertical(ScrollCode code) { return {ScrollAxis::Vertical, code, 0}; }
constexpr ScrollRequest Horizontal(ScrollCode code) { return {ScrollAxis::Horizontal, code, 0}; }

const std::array<KeyBinding, 8>& ScrollKeys() {
    // Home is the only key with two requests: vertical Top first, then horizontal Top.
    static const std::array<KeyBinding, 8> keys{{
        {Qt::Key_PageUp, {{Vertical(ScrollCode::PageUp)}}},
        {Qt::Key_PageDown, {{Vertical(ScrollCode::PageDown)}}},
        {Qt::Key_End, {{Vertical(ScrollCode::Bottom)}}},
        {Qt::Key_Home, {{Vertical(ScrollCode::Top), Horizontal(ScrollCode::Top)}}},
        {Qt::Key_Left, {{Horizontal(ScrollCode::LineUp)}}},
        {Qt::Key_Up, {{Vertical(ScrollCode::LineUp)}}},
        {Qt::Key_Right, {{Horizontal(ScrollCode::LineDown)}}},
        {Qt::Key_Down, {{Vertical(ScrollCode::LineDown)}}},
    }};
    return keys;
}

}  // namespace

KeyAction ActionForKey(int key, Qt::KeyboardModifiers modifiers) {
    // F1 normally reaches the frame as Help Contents; this is for when it reaches the window.
    if (key == Qt::Key_F1) {
        // Shift+F1 gives an empty action, and F1 without Shift gives the Help Contents command.
        return modifiers.testFlag(Qt::ShiftModifier) ? KeyAction{} : KeyAction{{}, CM_HELPCONTENTS};
    }
    const auto& keys = ScrollKeys();
    const auto found = std::find_if(
        keys.begin(), keys.end(), [key](const KeyBinding& binding) { return binding.Key == key; });
    // Modifiers matter only for F1; any key not in the table gives an empty action.
    return found == keys.end() ? KeyAction{} : found->Action;
}

}  // namespace zw
