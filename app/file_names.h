#pragma once

#include <string>

namespace zw {

// The Old file that "Use *.BAK for Old" pairs with the New file at path: the file name's
// extension replaced by ".bak", or ".bak" appended when the name has none. Only the file
// name is looked at, so a dot in a directory name never counts, nor does the leading dot of
// a hidden file's name.
std::string BakPathFor(const std::string& path);

// How the match windows name the two files.
struct MatchNames {
    std::string Old;
    std::string New;
};

// Bare file names when both files are in the same directory, else the whole paths, so that
// the titles tell the two files apart. Directories are compared with the letters a to z
// taken as their capitals.
MatchNames MatchNamesFor(const std::string& oldPath, const std::string& newPath);

}  // namespace zw
