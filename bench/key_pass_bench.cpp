// Times the key pass over one file: opens it, keys every line as Match Files does, and
// prints the best and the median wall time of the repeats with the line count.
//
//   key_pass_bench FILE [REPEAT]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/line_table.h"

namespace {

using Clock = std::chrono::steady_clock;

int Usage() {
    std::fprintf(stderr, "usage: key_pass_bench FILE [REPEAT]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) return Usage();
    const int repeat = argc == 3 ? std::atoi(argv[2]) : 1;
    if (repeat < 1) return Usage();

    zw::LineSource source;
    if (!source.Open(argv[1])) {
        std::fprintf(stderr, "key_pass_bench: %s: %s\n", argv[1], source.ErrorText().c_str());
        return 2;
    }
    zw::Settings settings;
    zw::NeverCancel never;
    zw::LineTable table;
    table.Source = &source;

    std::vector<double> seconds;
    for (int i = 0; i < repeat; ++i) {
        const Clock::time_point start = Clock::now();
        if (zw::ReadKeys(table, settings, never) != 0) {
            std::fprintf(stderr, "key_pass_bench: %s: %s\n", argv[1], source.ErrorText().c_str());
            return 2;
        }
        seconds.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    std::sort(seconds.begin(), seconds.end());
    std::printf("%s: %d lines, best %.4f s, median %.4f s over %d runs\n", argv[1], table.LineCount,
                seconds.front(), seconds[seconds.size() / 2], repeat);
    return 0;
}
