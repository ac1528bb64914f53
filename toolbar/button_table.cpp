/*
 * Turns the ToolButtons table into strip buttons: each row yields its picture resource names, its
 * tooltip text and its left edge from ButtonX, then is appended to the strip in table order. A
 * static assertion pins the group layout.
 */
#include "button_table.h"

#include <memory>
#include <string_view>

#include "common/command_keys.h"
#include "toolbar/tool_bar.h"

namespace zw {
namespace {

// The stem plus look plus "BTN", so "CLOSE" gives CLOSEUPBTN, CLOSEDNBTN and CLOSEGYBTN, with
// empty alternate names for plain buttons.
ToolItemBitmapNames PictureNames(const ToolButton& button) {
    const QString stem = QString::fromLatin1(button.PictureStem);
    auto name = [&stem](const char* look) { return stem + QLatin1String(look) + "BTN"; };
    const bool green = button.Looks == ToolLooks::WithGreen;
    return {name("UP"), name("DN"), name("GY"), green ? name("GU") : QString(),
            green ? name("GD") : QString()};
}

// The pixel positions the strip has always had: files 5-76, Match Files 87-110, navigation
// 121-216 and window arrangement 227-298.
static_assert(ButtonX(0) == 5 && ButtonX(3) == 87 && ButtonX(4) == 121 && ButtonX(8) == 227 &&
              ButtonX(10) == 275);

}  // namespace

QString ToolTipText(const ToolButton& button) {
    const QString name = QString::fromLatin1(button.Name);
    // A command without a key gives the bare name.
    const std::string_view key = KeyOf(button.Command);
    if (key.empty()) return name;
    return QStringLiteral("%1 (%2)").arg(name,
                                         QString::fromLatin1(key.data(), qsizetype(key.size())));
}

void AddStandardButtons(TToolBar& toolBar) {
    int position = 0;
    for (const ToolButton& button : ToolButtons) {
        // The strip's device pixel ratio picks the picture scale; position counts rows so each
        // button lands at its table slot.
        auto item = std::make_unique<TToolItem>(button.Command, ButtonX(position++), ButtonTop,
                                                ButtonWidth, ButtonHeight, PictureNames(button),
                                                toolBar.devicePixelRatioF());
        item->Name = QString::fromLatin1(button.Name);
        item->ToolTip = ToolTipText(button);
        toolBar.AddItem(std::move(item));
    }
}

}  // namespace zw
