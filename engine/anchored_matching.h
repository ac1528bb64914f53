#pragma once

#include <cstdint>

#include "engine/engine.h"
#include "engine/synchroniser.h"

namespace zw {

// The anchored matching: the lines unique in both files (see unique_anchors.h) are paired
// first; each gap between two such anchors loses its equal leading and trailing lines, and
// the synchronisation runs unchanged on what remains, as if the gap were a pair of files.
// A block moved or inserted far beyond the look-ahead then costs only its own lines.
// Lists through the synchroniser's writer; returns what RunComparison returns.
std::int32_t RunAnchoredComparison(Synchroniser& synchroniser, Engine& engine);

}  // namespace zw
