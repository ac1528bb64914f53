#pragma once

#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>

namespace zw {

// The resource names of a button's five pictures; an empty name means the button has no
// picture for that look.
struct ToolItemBitmapNames {
    QString Up;       // released look
    QString Down;     // pressed look
    QString Gray;     // disabled look
    QString AltUp;    // released look while Alternate is set
    QString AltDown;  // pressed look while Alternate is set
};

// One toolbar button: its command, its pictures and the three flags its look depends on.
// The frame writes Enabled and Alternate; Pressed follows the mouse inside the toolbar.
class TToolItem {
public:
    // Loads every named picture, drawn for the device pixel ratio of the screen the strip is
    // on; a missing one leaves that look as a null pixmap, and drawing falls back to a plainer
    // look.
    TToolItem(int id, int x, int y, int width, int height, const ToolItemBitmapNames& names,
              double devicePixelRatio = 1.0);

    // Two buttons stand for the same command when their ids are equal.
    bool operator==(const TToolItem& other) const { return Id == other.Id; }

    int Id;                  // the command id that a click issues
    QPixmap UpBitmap;        // released look
    QPixmap DownBitmap;      // pressed look
    QPixmap GrayBitmap;      // disabled look
    QPixmap AltUpBitmap;     // released look while Alternate is set
    QPixmap AltDownBitmap;   // pressed look while Alternate is set
    bool Pressed = false;    // drawn pressed right now
    bool Enabled = true;     // reacts to the mouse and is drawn normally
    bool Alternate = false;  // drawn with its alternate pictures
    QRect Rect;              // area in the toolbar's client coordinates
    QString Name;            // the command's name, for assistive tools
    QString ToolTip;         // shown while the pointer rests on it; empty for none
};

// True when the button is enabled and the point lies on it: the left and top edges belong to
// the button, the column x + width and the row y + height do not, so neighbours that touch
// never share a pixel.
bool Contains(const TToolItem& item, QPoint point);

// The picture that shows the button's current state, or nullptr when it has no released
// picture and is only a plain grey area. The first rule that applies wins: disabled with a
// grey picture; pressed alternate; pressed; alternate; released. A look without its picture
// falls through to the next rule.
const QPixmap* ChooseBitmap(const TToolItem& item);

}  // namespace zw
