#pragma once

#include <string>
#include <string_view>

namespace zw {

enum class ReadStatus {
    Read,        // the whole file is in the text
    Missing,     // nothing at the path (or a path through a non-directory)
    NotRegular,  // a directory, device, FIFO or socket: never read, so nothing can block
    Failed,      // the file is there but could not be read
};

// Reads the whole of the regular file at path into text.
ReadStatus ReadRegularFile(const std::string& path, std::string& text);

// Replaces the contents of the file at path with text, or creates it, so that a failure or a
// crash at any moment leaves either the old file or the new one, never a mixture: the text
// goes to a temporary file beside the target, which is then renamed over it. A symbolic link
// at path stays a link and its final target is replaced; an existing file keeps its mode.
// Refuses, and leaves the file alone, when the target is not a regular file or is read-only
// by its mode bits (checked here, because root may write any file). Returns false on every
// failure, and leaves no temporary file behind.
bool ReplaceFile(const std::string& path, std::string_view text);

// Creates the directories on the way to the file at path that do not exist yet, each with mode
// 0700, as the user's configuration directories are made. True when the file's directory is
// there afterwards.
bool MakeParentDirectories(const std::string& path);

}  // namespace zw
