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
};

}  // namespace zw
