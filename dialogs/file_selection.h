#pragma once

#include <string>
#include <vector>

namespace zw {

// What pressing OK does with the text of the name field.
enum class NameOutcome {
    File,       // names an existing file: the dialog ends with its full path
    Mask,       // ends in a wildcard pattern: its directory is listed with it as the mask
    Directory,  // names a directory: it is listed with the current mask
    Missing,    // a well-formed path in an existing directory, but no such file
    Invalid,    // empty, or its directory part names no directory
};

// The meaning of one typed name, resolved against the listed directory.
struct NameResolution {
    NameOutcome Outcome = NameOutcome::Invalid;
    std::string Directory;  // Mask, Directory: the directory to list
    std::string Mask;       // Mask: the new mask
    std::string Path;       // File, Missing: the full path the name stands for
};

// True when the name holds a '*' or '?'.
bool HasWildcards(const std::string& name);

// Matches a file name against a mask: '*' any run of characters, '?' one character (a whole
// UTF-8 sequence). A mask ending in ".*" also takes names without a dot, so "*.*" lists
// every file, as users of such masks expect.
bool MatchesMask(const std::string& name, const std::string& mask);

// A file chooser's state without any widget: the listed directory and mask, what they list,
// and what a typed name means. Paths are byte strings, exactly as the file system names the
// files; directories are absolute and canonical (no symbolic links, no "." or "..").
class FileSelection {
public:
    // Starts from the caller's text: the full path of the file chosen before, or the mask
    // "*.*". Lists that file's directory with the mask "*.*", else `fallback` (the current
    // directory), else the root.
    FileSelection(const std::string& startPath, const std::string& fallback);

    const std::string& Directory() const { return Dir; }
    const std::string& Mask() const { return CurrentMask; }
    // The text the name field starts with: the name of the file chosen before, or the mask.
    const std::string& StartName() const { return Start; }

    // Sorted names of the listed directory's entries; directories with ".." first (but not
    // at the root), files filtered by the mask.
    const std::vector<std::string>& Files() const { return FileNames; }
    const std::vector<std::string>& Directories() const { return DirectoryNames; }

    NameResolution Resolve(const std::string& typed) const;

    // Lists `directory` (absolute or relative to the listed one) with `mask`. Returns false,
    // and changes nothing, when the directory cannot be read.
    bool ChangeTo(const std::string& directory, const std::string& mask);

private:
    std::string Absolute(const std::string& path) const;

    std::string Dir;
    std::string CurrentMask = "*.*";
    std::string Start;
    std::vector<std::string> FileNames;
    std::vector<std::string> DirectoryNames;
};

}  // namespace zw
