#pragma once

#include <QImage>

namespace zw::maker {

inline constexpr int IconSize = 32;
inline constexpr int SplashWidth = 202;
inline constexpr int SplashHeight = 77;

// The program's emblem: an Old page with dark red lines behind a New page with dark green
// lines, offset down and right. 32 x 32 on a transparent ground.
QImage DrawIcon();

// The emblem at size x size pixels, for the desktop's icon theme: at 32 the picture above,
// at any other size the same shapes scaled, with smoothed edges.
QImage DrawIconAt(int size);

// The splash picture: the emblem at twice its size beside the program's name, on white.
QImage DrawSplash();

}  // namespace zw::maker
