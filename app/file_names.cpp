/*
 * Derives file names from slash-separated paths by looking only at the part after the last '/'.
 */
#include "app/file_names.h"

#include <algorithm>

namespace zw {
namespace {

// Where the file name begins: after the last '/', or at 0.
std::size_t NameStart(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

// Only a to z are changed; other bytes, including non-ASCII ones, compare exactly.
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return AsciiUpper(x) == AsciiUpper(y); });
}

}  // namespace

std::string BakPathFor(const std::string& path) {
    const std::size_t name = NameStart(path);
    const std::size_t dot = path.rfind('.');
    std::string base = path;
    // The dot must fall after the name's first character: "/d/x.txt" gives "/d/x.bak", "/a.b/c"
    // gives "/a.b/c.bak", and "/d/.profile" gives "/d/.profile.bak".
    if (dot != std::string::npos && dot > name) base.erase(dot);
    return base + ".bak";
}

MatchNames MatchNamesFor(const std::string& oldPath, const std::string& newPath) {
    const std::size_t oldName = NameStart(oldPath);
    const std::size_t newName = NameStart(newPath);
    const std::string_view oldDirectory(oldPath.data(), oldName);
    const std::string_view newDirectory(newPath.data(), newName);
    // The directory parts keep their trailing slash; "/A/x" and "/a/y" give "x" and "y", and paths
    // without a slash both have an empty directory.
    if (!SameIgnoringAsciiCase(oldDirectory, newDirectory)) return {oldPath, newPath};
    return {oldPath.substr(oldName), newPath.substr(newName)};
}

}  // namespace zw
