/*
 * Models a file chooser over std::filesystem without widgets. ChangeTo reads a directory into
 * sorted file and subdirectory lists, the files filtered by the mask, and replaces the listed
 * state only when the read succeeds. Resolve turns a typed name into an outcome against that
 * listed directory. Filesystem calls take an error_code, so failures come back as false or empty
 * results rather than exceptions.
 */
#include "dialogs/file_selection.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace zw {

namespace fs = std::filesystem;

namespace {

constexpr char AllFiles[] = "*.*";

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Glob match with backtracking to the last '*'.
bool MatchesGlob(const std::string& name, const std::string& mask) {
    std::size_t n = 0, m = 0;
    std::size_t starMask = std::string::npos, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && mask[m] == '*') {
            // A '*' records its place in the mask and in the name; on a later mismatch matching
            // resumes just after it, with the star absorbing one more byte of the name.
            starMask = m++;
            starName = n;
        } else if (m < mask.size() && (mask[m] == '?' || mask[m] == name[n])) {
            const bool anyChar = mask[m] == '?';
            ++m;
            ++n;
            while (anyChar && n < name.size() && IsContinuationByte(name[n])) ++n;
        } else if (starMask != std::string::npos) {
            m = starMask + 1;
            // For name "ab.c" and mask "*.c": the star first takes nothing, 'a' fails against '.',
            // so the star takes "a", then "ab", after which ".c" matches.
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    return m == mask.size();
}

// Case-insensitive order for the lists, ties broken by the bytes so the order is total.
bool ListOrder(const std::string& a, const std::string& b) {
    // Only ASCII letters fold; other bytes compare by value, and the final byte comparison puts
    // "A" before "a" so sorting is stable across runs.
    const auto fold = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    const auto lessFolded = [&](char x, char y) {
        return fold(static_cast<unsigned char>(x)) < fold(static_cast<unsigned char>(y));
    };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), lessFolded))
        return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), lessFolded))
        return false;
    return a < b;
}

std::string JoinPath(const std::string& directory, const std::string& name) {
    return directory.ends_with('/') ? directory + name : directory + '/' + name;
}

// The canonical form of a path that names a directory, or "" when it names none.
std::string CanonicalDirectory(const std::string& path) {
    std::error_code ec;
    const fs::path canonical = fs::canonical(path, ec);
    // canonical fails for a missing path, so "" covers both a missing path and one that is not a
    // directory.
    if (ec || !fs::is_directory(canonical, ec)) return {};
    return canonical.native();
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool IsDirectory(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

}  // namespace

bool HasWildcards(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

bool MatchesMask(const std::string& name, const std::string& mask) {
    if (MatchesGlob(name, mask)) return true;
    // For example "README" against "*.*" fails the glob, has no dot, and then matches "*".
    return mask.ends_with(".*") && name.find('.') == std::string::npos &&
           MatchesGlob(name, mask.substr(0, mask.size() - 2));
}

FileSelection::FileSelection(const std::string& startPath, const std::string& fallback) {
    const std::size_t slash = startPath.rfind('/');
    Start = slash == std::string::npos ? startPath : startPath.substr(slash + 1);
    if (Start.empty()) Start = AllFiles;

    // Set before the first ChangeTo because Absolute resolves a relative start path against it.
    Dir = fallback.empty() ? "/" : fallback;
    const bool listed = startPath != AllFiles && slash != std::string::npos &&
                        ChangeTo(slash == 0 ? "/" : startPath.substr(0, slash), AllFiles);
    if (!listed && !ChangeTo(Dir, AllFiles)) ChangeTo("/", AllFiles);
}

std::string FileSelection::Absolute(const std::string& path) const {
    return path.starts_with('/') ? path : JoinPath(Dir, path);
}

bool FileSelection::ChangeTo(const std::string& directory, const std::string& mask) {
    const std::string canonical = CanonicalDirectory(Absolute(directory));
    if (canonical.empty()) return false;
    std::error_code ec;
    fs::directory_iterator it(canonical, ec);
    if (ec) return false;

    std::vector<std::string> files, directories;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().native();
        std::error_code kindError;
        // An entry whose kind cannot be read yields false here and is treated as a file, subject
        // to the mask.
        if (it->is_directory(kindError))
            directories.push_back(std::move(name));
        else if (MatchesMask(name, mask))
            files.push_back(std::move(name));
    }
    std::sort(files.begin(), files.end(), ListOrder);
    std::sort(directories.begin(), directories.end(), ListOrder);
    // Inserted after sorting so ".." always leads; the root has no parent and gets none.
    if (canonical != "/") directories.insert(directories.begin(), "..");

    Dir = canonical;
    CurrentMask = mask;
    FileNames = std::move(files);
    DirectoryNames = std::move(directories);
    return true;
}

NameResolution FileSelection::Resolve(const std::string& typed) const {
    // A NUL would cut the path short in every system call: no file has one in its name.
    if (typed.empty() || typed.find('\0') != std::string::npos) return {};
    const std::string full = Absolute(typed);
    const std::size_t slash = full.rfind('/');
    const std::string last = full.substr(slash + 1);
    const std::string directory = CanonicalDirectory(slash == 0 ? "/" : full.substr(0, slash));

    // A listed file may carry '*' or '?' in its name; it is still chosen as a file.
    if (HasWildcards(last) && !(Exists(full) && !IsDirectory(full))) {
        if (directory.empty()) return {};
        return {NameOutcome::Mask, directory, last, {}};
    }
    // A directory name wins over the file outcome: typing ".." lists the parent.
    if (IsDirectory(full)) {
        const std::string target = CanonicalDirectory(full);
        if (!target.empty()) return {NameOutcome::Directory, target, {}, {}};
    }
    // A path ending in '/' that named no directory above leaves last empty and is Invalid.
    if (directory.empty() || last.empty()) return {};
    const std::string path = JoinPath(directory, last);
    return {Exists(path) ? NameOutcome::File : NameOutcome::Missing, {}, {}, path};
}

}  // namespace zw
