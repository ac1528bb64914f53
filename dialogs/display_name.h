#pragma once

#include <QString>
#include <string>

namespace zw {

// A file system name as the user sees it: UTF-8 decoded, with every byte that is not part of
// valid UTF-8, and every control byte, shown as \xNN so that such names stay legible and
// tell apart. Shown only: the bytes themselves name the file.
QString DisplayName(const std::string& bytes);

}  // namespace zw
