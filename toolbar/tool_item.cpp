#include "tool_item.h"

#include "resources/picture_scales.h"
#include "resources/pictures.h"

namespace zw {
namespace {

// The picture drawn for the ratio, marked with it so that it covers the button's logical size.
QPixmap LoadBitmap(const QString& name, double devicePixelRatio) {
    if (name.isEmpty()) return {};
    const double scale = PictureScaleFor(devicePixelRatio);
    QPixmap bitmap(PicturePath(name, scale));
    if (bitmap.isNull() && scale != 1.0) return LoadBitmap(name, 1.0);
    bitmap.setDevicePixelRatio(scale);
    return bitmap;
}

const QPixmap* Existing(const QPixmap& bitmap) { return bitmap.isNull() ? nullptr : &bitmap; }

}  // namespace

TToolItem::TToolItem(int id, int x, int y, int width, int height, const ToolItemBitmapNames& names,
                     double devicePixelRatio)
    : Id(id),
      UpBitmap(LoadBitmap(names.Up, devicePixelRatio)),
      DownBitmap(LoadBitmap(names.Down, devicePixelRatio)),
      GrayBitmap(LoadBitmap(names.Gray, devicePixelRatio)),
      AltUpBitmap(LoadBitmap(names.AltUp, devicePixelRatio)),
      AltDownBitmap(LoadBitmap(names.AltDown, devicePixelRatio)),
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
