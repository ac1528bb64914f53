/*
 * Builds resource paths for the program's pictures, adding a scale suffix such as "@2x" before
 * ".png".
 */
#include "pictures.h"

#include "picture_scales.h"

namespace zw {

QString PicturePath(QStringView name) { return PicturePath(name, 1.0); }

QString PicturePath(QStringView name, double scale) {
    return QStringLiteral(":/pictures/") + name.toString() + PictureScaleSuffix(scale) +
           QStringLiteral(".png");
}

}  // namespace zw
