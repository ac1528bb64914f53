#pragma once

#include <algorithm>
#include <chrono>
#include <functional>

namespace zw {

// Milliseconds of the fastest of `repeats` runs of work: its cost without the machine's noise.
inline double BestMilliseconds(const std::function<void()>& work, int repeats = 20) {
    double best = 1e300;
    for (int i = 0; i < repeats; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(best, std::chrono::duration<double, std::milli>(
                                  std::chrono::steady_clock::now() - start)
                                  .count());
    }
    return best;
}

}  // namespace zw
