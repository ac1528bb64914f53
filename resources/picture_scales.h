#pragma once

#include <QString>
#include <array>

namespace zw {

// The toolbar's pictures are drawn for these device pixel ratios, so that a scaled display
// shows them crisp instead of stretched: "<name>.png" at 1, "<name>@1.5x.png" and
// "<name>@2x.png". The build lists the same files (resources/CMakeLists.txt).
inline constexpr std::array<double, 3> PictureScales{1.0, 1.5, 2.0};

// The file name suffix of a scale: "" for 1, "@1.5x", "@2x".
inline QString PictureScaleSuffix(double scale) {
    if (scale == 1.0) return {};
    return QStringLiteral("@") + QString::number(scale) + QStringLiteral("x");
}

// The picture scale to draw with on a device of ratio dpr: the smallest one that is at least
// dpr (shrinking stays sharper than enlarging), or the largest there is.
inline double PictureScaleFor(double dpr) {
    for (double scale : PictureScales) {
        if (scale >= dpr - 0.01) return scale;
    }
    return PictureScales.back();
}

}  // namespace zw
