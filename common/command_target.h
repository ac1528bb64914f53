#pragma once

namespace zw {

// A window that answers some commands itself before they reach the frame. The frame offers
// every command to the focused window and its parents first; a window returns false for a
// command it does not answer, and the command goes on to the frame's table.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    virtual bool HandleCommand(int id) = 0;
};

}  // namespace zw
