#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QFontMetrics;

namespace zw {

// Converts dialog units, in which the dialogs' layouts are written, to pixels of the dialog's
// font: a horizontal unit is a quarter of the average character width, a vertical unit an
// eighth of the character height. As on the platform the layouts were made for, both base
// units are whole pixels, and each coordinate and each extent converts on its own, rounded to
// the nearest pixel with halves away from zero.
class DialogUnits {
public:
    explicit DialogUnits(const QFontMetrics& metrics);
    DialogUnits(int charWidth, int charHeight) : charWidth_(charWidth), charHeight_(charHeight) {}

    int X(int units) const;
    int Y(int units) const;
    QPoint Point(int x, int y) const { return QPoint(X(x), Y(y)); }
    QSize Size(int width, int height) const { return QSize(X(width), Y(height)); }
    QRect Rect(int x, int y, int width, int height) const {
        return QRect(Point(x, y), Size(width, height));
    }

    // The base units in pixels: the average character width and the character height.
    int CharWidth() const { return charWidth_; }
    int CharHeight() const { return charHeight_; }

private:
    int charWidth_;
    int charHeight_;
};

// The average character width of a font whose 52 letters A-Z a-z measure lettersWidth pixels
// together, rounded to whole pixels with halves up, as the platform did.
int AverageCharWidth(int lettersWidth);

}  // namespace zw
