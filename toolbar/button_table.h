#pragma once

namespace zw {

class TToolBar;

// The strip's height in the frame, border included; the frame keeps this much of the top of
// its client area free for it.
inline constexpr int ToolBarHeight = 29;

// Creates the program's eleven buttons and appends them in order, so that their positions are:
// 0 Open Old, 1 Open New, 2 Close Both, 3 Match Files, 4 Next Difference, 5 Prev Difference,
// 6 Next Match, 7 Prev Match, 8 Tile Vertical, 9 Tile Horizontal, 10 Cascade.
// All start enabled; the frame disables what is not available yet.
void AddStandardButtons(TToolBar& toolBar);

}  // namespace zw
