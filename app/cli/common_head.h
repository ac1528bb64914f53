#pragma once

#include <cstdint>

#include "app/cli/output_stream.h"
#include "engine/line_source.h"

namespace zw {

// The lines that two files begin with, byte for byte, but the last of them. The classic
// matching lists every one of them as a common pair under any option (equal bytes give equal
// keys and equal texts), so a full listing can print them straight from the file and leave
// only the rest to the engine. The last common line is left to the engine as well: a
// difference block that starts at a file's first line ends by a rule of its own, and in
// the whole file the block after the head does not start there.
struct CommonHead {
    std::int64_t Bytes = 0;  // where the last common line starts
    std::int64_t Lines = 0;  // the common lines before it
    FileIdentity Old;        // the Old file as it was before it was read
    FileIdentity New;        // the New file as it was before it was read
};

// Reads both open files from their start up to their first difference. False on a read
// error, which the source's ErrorText() then names.
bool FindCommonHead(LineSource& oldSource, LineSource& newSource, CommonHead& head);

// Prints the head's lines as a full listing shows common pairs: the line number twice, each
// in a column of columnWidth characters, a blank, and the line as a listing record holds it
// (first 0x1A marked, tabs expanded), without its line end. False when the file could not
// be read or has shrunk, which the source's ErrorText() then says.
bool PrintCommonHead(LineSource& source, const CommonHead& head, std::size_t columnWidth,
                     std::int8_t tabSize, OutputStream& out);

}  // namespace zw
