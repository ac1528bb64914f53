#pragma once

#include <QStringList>
#include <optional>
#include <string>
#include <vector>

namespace zw {

class SpooledInputs;

// Two files to compare, as a start of the program names them.
struct FilePair {
    std::string OldPath;  // whole paths, file system bytes
    std::string NewPath;
    std::string OldLabel;  // shown in the titles instead of the file's name; empty: the name
    std::string NewLabel;
};

// The arguments with which a start of the windows compares its two files, or hands them to
// the running copy: "--label=OLD" "--label=NEW" "--" OLD NEW, or none when no file is named.
// The files are made whole against the current directory, so that a running copy elsewhere
// names the same files; standard input and pipes are copied into spooled, and such a copy
// is labelled after the input unless a label was given. Returns an empty text, or the
// one-line message for the user.
std::string StartArguments(const std::vector<std::string>& args, SpooledInputs& spooled,
                           QStringList& handed);

// The files that arguments (as StartArguments writes them, or plain OLD NEW) ask to
// compare; nullopt when they name no two files.
std::optional<FilePair> RequestedFiles(const QStringList& arguments);

}  // namespace zw
