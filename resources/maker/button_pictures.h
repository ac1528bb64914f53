#pragma once

#include <QImage>
#include <QString>
#include <vector>

namespace zw::maker {

// The looks a toolbar button can be drawn in; each is a picture of its own.
enum class Look {
    Up,         // raised: the command is available
    Down,       // sunken: the mouse button is held down on it
    Gray,       // dotted outline on a flat face, no raised edges: the command is not available
    GreenUp,    // raised with a bright green face: the button's file is chosen
    GreenDown,  // sunken with a bright green face
};

inline constexpr int ButtonWidth = 24;
inline constexpr int ButtonHeight = 22;

// One toolbar button's set of pictures.
struct ButtonPictureSet {
    QString Stem;             // resource name without its look and "BTN", e.g. "MATCHQ"
    QImage Glyph;             // what the button shows, on a transparent ground
    std::vector<Look> Looks;  // the looks this button has pictures for
};

// Every button of the toolbar's table, in its order.
std::vector<ButtonPictureSet> ButtonPictureSets();

// The resource name of one look, e.g. ("MATCHQ", Look::Gray) -> "MATCHQGYBTN".
QString ButtonResourceName(const QString& stem, Look look);

// The 24 x 22 picture of one look, border included, fully opaque.
QImage DrawButton(const QImage& glyph, Look look);

// A picture drawn for a device pixel ratio: every pixel becomes exactly scale x scale device
// pixels. At 2 each pixel is doubled; at 1.5 each pixel pair spreads over three device
// pixels, the middle one shared, so every line keeps one width across the picture (where
// plain stretching would make alternate lines one and two pixels wide).
QImage ScaledPicture(const QImage& picture, double scale);

}  // namespace zw::maker
