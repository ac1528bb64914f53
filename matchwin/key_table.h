#pragma once

#include <Qt>
#include <vector>

#include "matchwin/scroll_requests.h"

namespace zw {

// What a key pressed in a match window does: scroll requests, sent in order as if from the
// scroll bars (so the other window follows), or a command for the frame.
struct KeyAction {
    std::vector<ScrollRequest> Scrolls;
    int Command = 0;  // a command identifier, 0 for none
    bool operator==(const KeyAction&) const = default;
};

// The action of key with the given modifiers. Keys the window does not use give an empty
// action.
KeyAction ActionForKey(int key, Qt::KeyboardModifiers modifiers);

}  // namespace zw
