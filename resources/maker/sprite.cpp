/*
 * Turns sprites drawn as letter rows into pixels. PaintSprite walks each row and skips '.'. Every
 * other letter's pixel, offset by origin, gets the colour PaletteColour gives that letter.
 * PaletteColour throws std::invalid_argument for any letter outside its sixteen cases.
 */
#include "sprite.h"

#include <stdexcept>
#include <string>

namespace zw::maker {

QColor PaletteColour(char letter) {
    switch (letter) {
        case 'K':
            return QColor(0, 0, 0);
        case 'r':
            return QColor(128, 0, 0);
        case 'n':
            return QColor(0, 128, 0);
        case 'y':
            return QColor(128, 128, 0);
        case 'b':
            return QColor(0, 0, 128);
        case 'p':
            return QColor(128, 0, 128);
        case 't':
            return QColor(0, 128, 128);
        case 'S':
            return QColor(192, 192, 192);
        case 'g':
            return QColor(128, 128, 128);
        case 'R':
            return QColor(255, 0, 0);
        case 'G':
            return QColor(0, 255, 0);
        case 'Y':
            return QColor(255, 255, 0);
        case 'B':
            return QColor(0, 0, 255);
        case 'P':
            return QColor(255, 0, 255);
        case 'C':
            return QColor(0, 255, 255);
        case 'W':
            return QColor(255, 255, 255);
    }
    // A typo in a picture must stop the build, not draw a wrong colour.
    throw std::invalid_argument(std::string("unknown palette letter '") + letter + "'");
}

void PaintSprite(QImage& target, const Sprite& sprite, QPoint origin) {
    for (std::size_t y = 0; y < sprite.Rows.size(); ++y) {
        std::string_view row = sprite.Rows[y];
        // x is an int because QPoint takes ints. A row shorter than the others just ends early and
        // leaves the rest of its line untouched.
        for (int x = 0; x < static_cast<int>(row.size()); ++x) {
            char letter = row[static_cast<std::size_t>(x)];
            if (letter == '.') continue;
            // With origin (10, 4), the third letter of row 1 lands at (12, 5). An unknown letter
            // throws here, after earlier pixels were already set.
            target.setPixelColor(origin + QPoint(x, static_cast<int>(y)), PaletteColour(letter));
        }
    }
}

}  // namespace zw::maker
