#include "engine/window_runs.h"

#include <algorithm>
#include <bit>

namespace zw {

// Eight buckets a line of the window: a window without the run looked up lets a look-up
// through only when two of its lines share the bucket, about once in three hundred.
WindowRuns::WindowRuns(std::int64_t lookAhead) {
    const auto lines =
        std::bit_ceil(static_cast<std::uint64_t>(std::max<std::int64_t>(1, lookAhead)));
    const std::uint64_t buckets = 8 * lines;
    bucketShift_ = 64 - std::countr_zero(buckets);
    buckets_.assign(static_cast<std::size_t>(buckets), Bucket{});
    linkMask_ = static_cast<std::size_t>(lines - 1);
    links_.assign(static_cast<std::size_t>(lines), Link{});
}

void WindowRuns::Restart(const std::int32_t* keys, std::int64_t firstLine, std::int32_t runLength) {
    keys_ = keys;
    runLength_ = runLength;
    firstRunEnd_ = firstLine + runLength - 1;
    dropFactor_ = run_hash::DropFactor(static_cast<std::size_t>(runLength));
    lastPut_ = -1;
    rolledLine_ = -1;
    hasPrevious_ = false;
    if (++search_ == 0) {
        // After four billion searches the first entries would look current again.
        std::fill(buckets_.begin(), buckets_.end(), Bucket{});
        search_ = 1;
    }
}

}  // namespace zw
