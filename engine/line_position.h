#pragma once

#include <cstdint>

namespace zw {

// The engine's tables count lines by 0-based index; the listing shows 1-based line numbers,
// with 0 for a row that has no line of that file. Positions cross from one to the other
// only through these two conversions.
using LineIndex = std::int64_t;
using LineNumber = std::uint32_t;

inline constexpr LineNumber NoLineNumber = 0;

// The number shown for the line at `index`.
constexpr LineNumber LineNumberOf(LineIndex index) { return static_cast<LineNumber>(index + 1); }

// The index of the line shown as `number`; not for NoLineNumber.
constexpr LineIndex IndexOf(LineNumber number) { return LineIndex{number} - 1; }

}  // namespace zw
