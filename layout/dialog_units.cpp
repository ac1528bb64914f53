/*
 * Converts dialog units to pixels from a font's measured letters and height, each coordinate
 * scaled and rounded on its own.
 */
#include "layout/dialog_units.h"

#include <QFontMetrics>
#include <QString>

namespace zw {

namespace {

// units * base / divisor rounded to the nearest pixel, halves away from zero.
int Scale(int units, int base, int divisor) {
    // Multiplied in long long so that a large unit count times the base cannot overflow int.
    const long long product = static_cast<long long>(units) * base;
    const long long half = divisor / 2;
    // Units 2, base 7, divisor 4: 14 + 2 = 16, 16 / 4 = 4 (3.5 rounds up); for units -2, -14 - 2 =
    // -16 gives -4.
    return static_cast<int>(product >= 0 ? (product + half) / divisor : (product - half) / divisor);
}

}  // namespace

// Adding 26, half of 52, rounds the quotient: 364 gives 7 exactly, and 390 (7.5) gives 416 / 52 =
// 8.
int AverageCharWidth(int lettersWidth) { return (lettersWidth + 26) / 52; }

DialogUnits::DialogUnits(const QFontMetrics& metrics)
    : DialogUnits(AverageCharWidth(metrics.horizontalAdvance(
                      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"))),
                  metrics.height()) {}

int DialogUnits::X(int units) const { return Scale(units, charWidth_, 4); }

int DialogUnits::Y(int units) const { return Scale(units, charHeight_, 8); }

}  // namespace zw
