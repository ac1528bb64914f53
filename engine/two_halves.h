#pragma once

#include <cstddef>
#include <future>

namespace zw {

// Runs work(0, half) on a second thread and work(half, count) on this one, and returns when
// both are done; an exception from either is passed on. The halves must touch different data.
template <typename Work>
void InTwoHalves(std::size_t count, const Work& work) {
    const std::size_t half = count / 2;
    std::future<void> first = std::async(std::launch::async, [&] { work(std::size_t{0}, half); });
    work(half, count);
    first.get();
}

}  // namespace zw
