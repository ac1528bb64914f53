#pragma once

#include <QString>

#include "common/command_ids.h"

namespace zw {

class TToolBar;

// The strip's height in the frame, border included; the frame keeps this much of the top of
// its client area free for it.
inline constexpr int ToolBarHeight = 29;

// Buttons of one group touch each other; groups stand a gap apart.
enum class ToolGroup { Files, Match, Navigation, Windows };

// Which pictures a button has besides its raised, sunken and grey ones.
enum class ToolLooks {
    Plain,      // none
    WithGreen,  // raised and sunken on a green face: the button's file is chosen
};

// One button of the strip: the command a click issues, its group, the stem of its
// pictures' resource names ("<stem>UPBTN", "<stem>DNBTN", "<stem>GYBTN", and with green looks
// "<stem>GUBTN" and "<stem>GDBTN"), and the command's name, which its tooltip shows and
// assistive tools read.
struct ToolButton {
    int Command;
    ToolGroup Group;
    const char* PictureStem;
    ToolLooks Looks;
    const char* Name;
};

// The buttons in the order they are drawn. The build reads the rows of this table to know
// which pictures to draw and pack, so keep one row per line in this form.
inline constexpr ToolButton ToolButtons[] = {
    {CM_OPENOLD, ToolGroup::Files, "OPENOL", ToolLooks::WithGreen, "Open Old"},
    {CM_OPENNEW, ToolGroup::Files, "OPENNW", ToolLooks::WithGreen, "Open New"},
    {CM_CLOSEBOTH, ToolGroup::Files, "CLOSE", ToolLooks::Plain, "Close Both"},
    {CM_MATCHFILES, ToolGroup::Match, "MATCHQ", ToolLooks::Plain, "Match Files"},
    {CM_NEXTDIFF, ToolGroup::Navigation, "NXDIFF", ToolLooks::Plain, "Next Difference"},
    {CM_PREVDIFF, ToolGroup::Navigation, "PRDIFF", ToolLooks::Plain, "Prev Difference"},
    {CM_NEXTMATCH, ToolGroup::Navigation, "NXMTCH", ToolLooks::Plain, "Next Match"},
    {CM_PREVMATCH, ToolGroup::Navigation, "PRMTCH", ToolLooks::Plain, "Prev Match"},
    {CM_TILECHILDREN, ToolGroup::Windows, "TILEV", ToolLooks::Plain, "Tile Vertical"},
    {CM_TILEHORIZONTAL, ToolGroup::Windows, "TILEH", ToolLooks::Plain, "Tile Horizontal"},
    {CM_CASCADECHILDREN, ToolGroup::Windows, "CASC", ToolLooks::Plain, "Cascade"},
};

inline constexpr int ButtonTop = 2;
inline constexpr int ButtonWidth = 24;
inline constexpr int ButtonHeight = 22;

// The left edge of every button in table order: the first at 5, the next of a group touching
// it, the first of a new group 10 pixels after the last one's right edge.
inline constexpr int ButtonX(int position) {
    constexpr int firstX = 5;
    constexpr int groupGap = 10;
    int x = firstX;
    for (int i = 1; i <= position; ++i) {
        x += ButtonWidth;
        if (ToolButtons[i].Group != ToolButtons[i - 1].Group) x += groupGap;
    }
    return x;
}

// A button's tooltip: the command's name and, when it has one, its key, as in
// "Next Difference (Ctrl+N)".
QString ToolTipText(const ToolButton& button);

// Creates the table's buttons with their names and tooltips and appends them in order. All
// start enabled; the frame disables what is not available yet.
void AddStandardButtons(TToolBar& toolBar);

}  // namespace zw
