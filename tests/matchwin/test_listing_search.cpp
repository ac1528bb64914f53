/*
 * Tests text search at two levels: FindInText within one string, and ListingSearch over the
 * records of a small two-window listing. Both tests are case tables run in a loop, and each
 * failure is labelled with its case name. The listing cases drive a search to its end and compare
 * three things: the hit, whether the search wrapped past an end, and whether anything was found.
 */
#include <gtest/gtest.h>

#include "matchwin/listing_search.h"
#include "matchwin_fixture.h"

namespace zw {
namespace {

using test::Record;

// A hit is the offset where the query starts. From 6 in " int count = counter;" the search skips
// "count" at 5 and takes "counter" at 13, because whole words are not asked for.
TEST(FindInText, HitsByCaseAndWord) {
    const struct {
        const char* name;
        std::string_view text;
        SearchQuery query;
        std::size_t from;
        // Backward, a hit must start before from: in " a a a" from 5 it gives 3, and in " a a"
        // from 1 it gives nothing.
        bool backward;
        std::optional<std::size_t> hit;
    } cases[] = {
        {"first hit from the start", " int count = counter;", {"count"}, 0, false, 5},
        {"next hit after the first", " int count = counter;", {"count"}, 6, false, 13},
        {"case folded by default", " INT Count", {"count"}, 0, false, 5},
        {"case kept when asked", " INT Count", {"count", true}, 0, false, std::nullopt},
        {"whole word skips a longer word", " counter count", {"count", false, true}, 0, false, 9},
        {"whole word with an underscore is no word",
         " my_count",
         {"count", false, true},
         0,
         false,
         std::nullopt},
        {"whole word at both ends", "count", {"count", false, true}, 0, false, 0},
        {"backward takes the last before from", " a a a", {"a"}, 5, true, 3},
        {"backward finds nothing at the start", " a a", {"a"}, 1, true, std::nullopt},
        {"nothing to look for", " text", {""}, 0, false, std::nullopt},
        {"from past the end", " text", {"t"}, 9, false, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindInText(c.text, c.query, c.from, c.backward), c.hit) << c.name;
    }
}

// Records 0-4 of a two-window listing: common, deleted, padding of the New side, added,
// common.
Listing Sample() {
    return test::ListingFrom({Record(ListingKind::Common, 1, 1, " alpha\n"),
                              Record(ListingKind::OldOnly, 2, 0, " beta gone\r\n"),
                              Record(ListingKind::NewOnly, 0, 0, "\n"),
                              Record(ListingKind::NewOnly, 0, 2, " beta new\n"),
                              Record(ListingKind::Common, 3, 3, " gamma alpha\n")});
}

// Hit and Wrapped are compared only when Found is set.
struct SearchRun {
    SearchHit Hit;
    bool Wrapped = false;
    bool Found = false;
};

// Each call builds its own listing and search, so no state carries between cases; the loop steps
// until the state leaves Running.
SearchRun Search(MatchSide side, const std::string& text, std::size_t start, std::size_t offset,
                 bool backward) {
    const Listing listing = Sample();
    ListingSearch search(listing, side, {text}, start, offset, backward);
    ListingSearch::State state = ListingSearch::State::Running;
    while (state == ListingSearch::State::Running) state = search.Step(1);
    return {search.Hit(), search.Wrapped(), state == ListingSearch::State::Found};
}

TEST(ListingSearch, GoesRoundTheListingOnce) {
    const struct {
        const char* name;
        // From record 2, the Old window passes the New-only records 2 and 3 and finds beta only
        // after wrapping to record 1; the New window passes the Old-only record 1.
        MatchSide side;
        std::string text;
        // Record index and character offset to start from; a hit is {record, offset, length}, so
        // {4, 7, 5} is alpha in " gamma alpha". Forward from record 4 at offset 8, that alpha is
        // already behind the start, so the search wraps to record 0.
        std::size_t start, offset;
        bool backward;
        bool found;
        SearchHit hit;
        bool wrapped;
    } cases[] = {
        {"forward from the top",
         MatchSide::Composite,
         "alpha",
         0,
         0,
         false,
         true,
         {0, 1, 5},
         false},
        {"forward after a hit", MatchSide::Composite, "alpha", 0, 2, false, true, {4, 7, 5}, false},
        {"round the end to the top",
         MatchSide::Composite,
         "alpha",
         4,
         8,
         false,
         true,
         {0, 1, 5},
         true},
        {"back to the same hit alone",
         MatchSide::Composite,
         "gamma",
         4,
         2,
         false,
         true,
         {4, 1, 5},
         true},
        {"the Old window skips added lines",
         MatchSide::Old,
         "beta",
         2,
         0,
         false,
         true,
         {1, 1, 4},
         true},
        {"the New window skips deleted lines",
         MatchSide::New,
         "beta",
         0,
         0,
         false,
         true,
         {3, 1, 4},
         false},
        {"backward from a hit", MatchSide::Composite, "beta", 3, 1, true, true, {1, 1, 4}, false},
        {"backward round the top",
         MatchSide::Composite,
         "alpha",
         0,
         1,
         true,
         true,
         {4, 7, 5},
         true},
        {"line ends are not searched",
         MatchSide::Composite,
         "gone\r",
         0,
         0,
         false,
         false,
         {},
         false},
        {"not found", MatchSide::Composite, "delta", 2, 0, false, false, {}, false},
    };
    for (const auto& c : cases) {
        const SearchRun run = Search(c.side, c.text, c.start, c.offset, c.backward);
        EXPECT_EQ(run.Found, c.found) << c.name;
        if (!c.found) continue;
        EXPECT_EQ(run.Hit, c.hit) << c.name;
        EXPECT_EQ(run.Wrapped, c.wrapped) << c.name;
    }
}

}  // namespace
}  // namespace zw
