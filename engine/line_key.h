#pragma once

#include <cstdint>
#include <string_view>

#include "engine/settings.h"

namespace zw {

// Key of a line with only a carriage return and a line feed; a refining search never
// accepts it as a meeting point of the two files.
inline constexpr std::int32_t BlankLineKey = 553;

// Reduces a line to a 32-bit key: the sum over its bytes c (signed) of c * (k + 3) * 7,
// each term wrapped to 16 bits, where k counts the bytes that take part. With IgnoreWSpace
// spaces and tabs take no part; with IgnoreCase the letters a-z count as upper case.
// Equal lines get equal keys; different lines may collide.
std::int32_t LineKey(std::string_view line, const Settings& settings);

// Bytes that may be read past the end of a line given to PaddedLineKey.
inline constexpr std::size_t LinePadding = 16;

// The same key, for a line followed in memory by LinePadding readable bytes (the lines a
// LineSource delivers are): its last piece is read whole and masked, which is faster.
std::int32_t PaddedLineKey(std::string_view line, const Settings& settings);

// 0 when the two lines count as equal under IgnoreCase and IgnoreWSpace, non-zero
// otherwise. With IgnoreWSpace two lines are equal when they are equal once every
// space, form feed, line feed, carriage return, tab and vertical tab is removed.
int CompareLines(std::string_view oldLine, std::string_view newLine, const Settings& settings);

}  // namespace zw
