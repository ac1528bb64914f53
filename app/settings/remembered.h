#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ini_file.h"

namespace zw {

// What the program remembers of its use, apart from the options: the pairs of files last
// compared and where the frame was. It lives in the settings file, in sections of its own
// ("Recent Comparisons" and "Frame"), written with the same rules and the same safe save as
// the options.

// Two files compared together, whole paths as the file system names them.
struct RecentPair {
    std::string OldPath;
    std::string NewPath;
    bool operator==(const RecentPair&) const = default;
};

inline constexpr std::size_t MostRecentPairs = 10;

// The frame's place on the desktop when the program last ended.
struct FramePlace {
    bool Known = false;  // false: the first-run place applies
    std::int32_t X = 0, Y = 0, Width = 0, Height = 0;
    bool Maximised = false;
    bool operator==(const FramePlace&) const = default;
};

struct Remembered {
    std::vector<RecentPair> Recent;  // newest first, at most MostRecentPairs
    FramePlace Frame;
    bool operator==(const Remembered&) const = default;
};

// Puts pair first in the list, taking it out from further down, and drops the oldest beyond
// MostRecentPairs. A path the settings file cannot hold as it is (a line end in it, or a
// blank at either end) is not remembered.
void AddRecentPair(std::vector<RecentPair>& recent, const RecentPair& pair);

void ReadRemembered(const IniFile& ini, Remembered& remembered);
void WriteRemembered(const Remembered& remembered, IniFile& ini);

// As LoadSettings and SaveSettings, for what is remembered.
Remembered LoadRemembered(const std::string& path);
bool SaveRemembered(const Remembered& remembered, const std::string& path);

}  // namespace zw
