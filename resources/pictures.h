#pragma once

#include <QString>
#include <QStringView>

namespace zw {

// Where the program finds one of its own pictures, by resource name: ":/pictures/<name>.png".
// The pictures are linked in with the zwilline_resources library.
QString PicturePath(QStringView name);

}  // namespace zw
