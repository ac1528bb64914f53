#include "button_table.h"

#include <memory>

#include "toolbar/tool_bar.h"

namespace zw {
namespace {

constexpr int ButtonTop = 2;
constexpr int ButtonWidth = 24;
constexpr int ButtonHeight = 22;

struct ButtonRow {
    int Id;  // command issued by a click
    int X;   // left edge in the strip's client area
    ToolItemBitmapNames Names;
};

// Three groups that touch inside and stand 10 pixels apart: files (5-76), Match Files alone
// (87-110), navigation (121-216) and window arrangement (227-298).
const ButtonRow StandardButtons[] = {
    {202, 5, {"OPENOLUPBTN", "OPENOLDNBTN", "", "OPENOLGUBTN", "OPENOLGDBTN"}},   // Open Old
    {203, 29, {"OPENNWUPBTN", "OPENNWDNBTN", "", "OPENNWGUBTN", "OPENNWGDBTN"}},  // Open New
    {201, 53, {"CLOSEUPBTN", "CLOSEDNBTN", "CLOSEGYBTN", "", ""}},                // Close Both
    {205, 87, {"MATCHQUPBTN", "MATCHQDNBTN", "MATCHQGYBTN", "", ""}},             // Match Files
    {207, 121, {"NXDIFFUPBTN", "NXDIFFDNBTN", "NXDIFFGYBTN", "", ""}},            // Next Difference
    {209, 145, {"PRDIFFUPBTN", "PRDIFFDNBTN", "PRDIFFGYBTN", "", ""}},            // Prev Difference
    {208, 169, {"NXMTCHUPBTN", "NXMTCHDNBTN", "NXMTCHGYBTN", "", ""}},            // Next Match
    {210, 193, {"PRMTCHUPBTN", "PRMTCHDNBTN", "PRMTCHGYBTN", "", ""}},            // Prev Match
    {24336, 227, {"TILEVUPBTN", "TILEVDNBTN", "TILEVGYBTN", "", ""}},             // Tile Vertical
    {211, 251, {"TILEHUPBTN", "TILEHDNBTN", "TILEHGYBTN", "", ""}},               // Tile Horizontal
    {24337, 275, {"CASCUPBTN", "CASCDNBTN", "CASCGYBTN", "", ""}},                // Cascade
};

}  // namespace

void AddStandardButtons(TToolBar& toolBar) {
    for (const ButtonRow& row : StandardButtons) {
        toolBar.AddItem(std::make_unique<TToolItem>(row.Id, row.X, ButtonTop, ButtonWidth,
                                                    ButtonHeight, row.Names));
    }
}

}  // namespace zw
