#include "pictures.h"

namespace zw {

QString PicturePath(QStringView name) {
    return QStringLiteral(":/pictures/") + name.toString() + QStringLiteral(".png");
}

}  // namespace zw
