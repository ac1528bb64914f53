#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/line_position.h"
#include "engine/line_source.h"
#include "engine/progress.h"
#include "engine/settings.h"

namespace zw {

enum class FileRole : std::uint8_t { Old = 1, New = 2 };

// A line of one of the two compared files, by its number as the listing shows it.
struct FileLine {
    FileRole Role = FileRole::Old;
    LineNumber Number = NoLineNumber;
    bool operator==(const FileLine&) const = default;
};

// Everything the engine keeps of one compared file. Positions are 0-based line indexes;
// the listing shows them as line numbers (see line_position.h).
struct LineTable {
    FileRole Role = FileRole::Old;
    std::int32_t LineCount = 0;      // lines counted by the key pass
    std::int32_t Start = 0;          // lines already listed in this pass: the index of the next one
    std::int32_t BlockCount = 0;     // lines of this file in the current difference block
    std::vector<std::int32_t> Keys;  // Keys[n] is the key of line n, one entry per line
    std::string_view Line;           // the line read last, valid until the next read
    LineSource* Source = nullptr;    // the open file this table reads; owned by the caller
    FileIdentity KeyedIdentity;      // the file as it was when its keys were computed
};

// Reads the table's next line into Line. Returns ReadResult::Line, End, Error (the
// source's ErrorText() says why), or Cancelled when progress says so inside a long line.
ReadResult ReadLine(LineTable& table, ProgressCheck& progress);

// The key pass over one file: rewinds it and keys every line. 0, Cancelled, or InputFailed.
std::int16_t ReadKeys(LineTable& table, const Settings& settings, ProgressCheck& progress);

}  // namespace zw
