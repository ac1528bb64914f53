/*
 * Builds the user-facing sentences for files that cannot be opened or read, each beginning "The
 * file" and the file's display name.
 */
#include "app/file_messages.h"

#include <sys/stat.h>

#include <cerrno>

#include "dialogs/display_name.h"

namespace zw {
namespace {

// Only stat errors that mean no file is at the path count; a failure such as missing permission
// means something is there.
bool NothingAt(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) return false;
    return errno == ENOENT || errno == ENOTDIR || errno == ELOOP;
}

QString TheFile(const std::string& path) { return QStringLiteral("The file ") + DisplayName(path); }

}  // namespace

QString OpenFailureMessage(const std::string& path, const std::string& reason) {
    // An open that gives no reason is also reported as not found.
    if (NothingAt(path) || reason.empty())
        return TheFile(path) + QStringLiteral(" could not be found.");
    const QString why = QString::fromStdString(reason);
    // The reader says "is a directory" or "is not a regular file", or gives the system's error.
    if (why.startsWith(QStringLiteral("is "))) return TheFile(path) + u' ' + why + u'.';
    return TheFile(path) + QStringLiteral(" could not be opened: ") + why + u'.';
}

QString ReadFailureMessage(const std::string& path, const std::string& reason) {
    const QString why =
        reason.empty() ? QStringLiteral("could not be read") : QString::fromStdString(reason);
    return TheFile(path) + u' ' + why + QStringLiteral("; run Match Files again.");
}

}  // namespace zw
