#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <string_view>
#include <vector>

namespace zw::maker {

// A small picture written as rows of palette letters, one letter a pixel; '.' leaves the
// pixel underneath alone. Rows may differ in length: a short row is transparent at its end.
struct Sprite {
    std::vector<std::string_view> Rows;
};

// The sixteen colours of the classic palette, by letter:
// K black, r dark red, n dark green, y olive, b navy, p purple, t teal, S silver,
// g grey, R red, G green, Y yellow, B blue, P magenta, C cyan, W white.
QColor PaletteColour(char letter);

// Paints every non-transparent pixel of the sprite with its palette colour.
void PaintSprite(QImage& target, const Sprite& sprite, QPoint origin);

}  // namespace zw::maker
