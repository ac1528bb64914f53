#pragma once

#include <cstdint>

namespace zw {

// The user's comparison and view options. One instance lives at the application level;
// everything that reads an option takes this record by reference and reads it at the
// moment of use. The widths are those of the settings file's values.
struct Settings {
    std::int16_t Composite = 0;     // non-zero: Old and New in one composite window
    std::uint8_t FullList = 1;      // list every common line, not only a run's first and last
    std::int16_t BoldForAdd = 0;    // draw added lines in bold
    std::uint8_t IgnoreCase = 0;    // compare lines without regard to letter case
    std::uint8_t IgnoreWSpace = 0;  // ignore spaces and tabs when comparing
    std::int8_t TabSize = 8;        // tab stop width; used limited to 1..8
    std::int32_t MinSync = 4;       // consecutive equal lines that end a difference block
    std::int32_t MaxCompare = 149;  // look-ahead, held as the count of candidate lines minus one
    std::uint8_t Anchored = 0;      // pair the lines unique in both files first (anchored matching)
};

// The look-ahead as the user counts it: the candidate lines a resynchronising search tries
// behind each frontier. Everything that shows, reads or stores the count goes through these
// two, so only they know that MaxCompare holds the count minus one.
constexpr std::int64_t LookAheadCount(const Settings& settings) {
    return std::int64_t{settings.MaxCompare} + 1;
}
constexpr void SetLookAheadCount(Settings& settings, std::int64_t count) {
    settings.MaxCompare = static_cast<std::int32_t>(count - 1);
}

}  // namespace zw
