#include "tool_item.h"

#include "resources/pictures.h"

namespace zw {
namespace {

QPixmap LoadBitmap(const QString& name) {
    return name.isEmpty() ? QPixmap() : QPixmap(PicturePath(name));
}

const QPixmap* Existing(const QPixmap& bitmap) { return bitmap.isNull() ? nullptr : &bitmap; }

}  // namespace

TToolItem::TToolItem(int id, int x, int y, int width, int height, const ToolItemBitmapNames& names)
    : Id(id),
      UpBitmap(LoadBitmap(names.Up)),
      DownBitmap(LoadBitmap(names.Down)),
      GrayBitmap(LoadBitmap(names.Gray)),
      AltUpBitmap(LoadBitmap(names.AltUp)),
      AltDownBitmap(LoadBitmap(names.AltDown)),
      Rect(x, y, width, height) {}

bool Contains(const TToolItem& item, QPoint point) {
    // QRect's right() and bottom() are the last pixel inside, so contains() leaves out the
    // column and row just past the button.
    return item.Enabled && item.Rect.contains(point);
}

const QPixmap* ChooseBitmap(const TToolItem& item) {
    if (item.UpBitmap.isNull()) return nullptr;
    const QPixmap* chosen = nullptr;
    if (!item.Enabled) chosen = Existing(item.GrayBitmap);
    if (!chosen && item.Pressed && item.Alternate) chosen = Existing(item.AltDownBitmap);
    if (!chosen && item.Pressed) chosen = Existing(item.DownBitmap);
    if (!chosen && item.Alternate) chosen = Existing(item.AltUpBitmap);
    return chosen ? chosen : &item.UpBitmap;
}

}  // namespace zw
