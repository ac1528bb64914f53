#pragma once

#include <cstddef>
#include <future>

namespace zw {

// Runs work(0, half) and work(half, count), and returns when both are done; an exception from
// either is passed on. The halves must touch different data. Above a few thousand items the
// first half runs on a second thread; below, starting one would cost more than it saves.
template <typename Work>
void InTwoHalves(std::size_t count, const Work& work) {
    constexpr std::size_t kWorthAThread = std::size_t{1} << 14;
    const std::size_t half = count / 2;
    if (count < kWorthAThread) {
        work(std::size_t{0}, half);
        work(half, count);
        return;
    }
    std::future<void> first = std::async(std::launch::async, [&] { work(std::size_t{0}, half); });
    work(half, count);
    first.get();
}

}  // namespace zw
