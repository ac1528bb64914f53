// Times Find through a 10,000,000-row listing that holds no hit: the whole listing is
// searched, in the slices a match window searches between events, for each combination of
// Match case and Whole words. Prints the figures and the longest slice.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "engine/listing.h"
#include "matchwin/listing_search.h"

namespace {

using namespace zw;
using Clock = std::chrono::steady_clock;

constexpr std::size_t Rows10M = 10'000'000;
constexpr std::size_t SliceRecords = 200000;  // as the match window searches

double Milliseconds(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// A composite listing of short source lines, every tenth one deleted.
Listing MakeListing() {
    Listing listing;
    ListingLine record;
    for (std::size_t i = 0; i < Rows10M; ++i) {
        record.Kind = i % 10 == 9 ? ListingKind::OldOnly : ListingKind::Common;
        record.Flags = CompleteLine;
        record.OldNumber = static_cast<LineNumber>(i + 1);
        record.NewNumber = record.Kind == ListingKind::Common ? record.OldNumber : NoLineNumber;
        record.Text = " total += v[" + std::to_string(i % 1000) + "];\n";
        listing.Store(record);
    }
    return listing;
}

void Time(const Listing& listing, const SearchQuery& query, const char* name) {
    ListingSearch search(listing, MatchSide::Composite, query, 0, 0, false);
    double longestSlice = 0;
    const auto start = Clock::now();
    ListingSearch::State state = ListingSearch::State::Running;
    while (state == ListingSearch::State::Running) {
        const auto slice = Clock::now();
        state = search.Step(SliceRecords);
        longestSlice = std::max(longestSlice, Milliseconds(slice));
    }
    std::printf("%-28s %8.0f ms in all, longest slice %.1f ms%s\n", name, Milliseconds(start),
                longestSlice, state == ListingSearch::State::Found ? " (found!)" : "");
}

}  // namespace

int main() {
    const auto start = Clock::now();
    const Listing listing = MakeListing();
    std::printf("listing of %zu records built in %.0f ms\n", listing.Size(), Milliseconds(start));
    Time(listing, {"values", false, false}, "no hit, case folded");
    Time(listing, {"values", true, false}, "no hit, match case");
    Time(listing, {"totals", false, true}, "no hit, whole words");
    return 0;
}
