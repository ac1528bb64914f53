#pragma once

#include <QString>
#include <QStringView>

namespace zw {

// Where the program finds one of its own pictures, by resource name: ":/pictures/<name>.png".
// The pictures are linked in with the zwilline_resources library.
QString PicturePath(QStringView name);

// The same picture drawn for a device pixel ratio (see picture_scales.h):
// ":/pictures/<name>@2x.png" for 2, the plain path for 1.
QString PicturePath(QStringView name, double scale);

}  // namespace zw
