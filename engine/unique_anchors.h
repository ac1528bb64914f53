#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace zw {

inline constexpr std::int32_t NoAnchor = -1;

// The lines whose key occurs exactly once in each file, reduced to a longest run of them
// that goes forward in both files (the anchors of patience diff). Returns, for each line
// of the Old file, the index of the New line it is anchored to, or NoAnchor. Keys may
// collide, so an anchor pairs equal keys, not necessarily equal texts.
std::vector<std::int32_t> FindUniqueAnchors(std::span<const std::int32_t> oldKeys,
                                            std::span<const std::int32_t> newKeys);

}  // namespace zw
