#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/listing.h"
#include "matchwin/listing_rows.h"

namespace zw {

// What Find looks for. Without MatchCase the letters A to Z match a to z, as Ignore case
// compares lines; with WholeWords a hit has no letter, digit or underscore on either side.
struct SearchQuery {
    std::string Text;
    bool MatchCase = false;
    bool WholeWords = false;
};

// A hit: bytes [Offset, Offset + Length) of the text a window shows for record Record.
struct SearchHit {
    std::size_t Record = 0;
    std::size_t Offset = 0;
    std::size_t Length = 0;
    bool operator==(const SearchHit&) const = default;
};

// The first hit in text at or after from, or the last one that starts before from when
// backward; nothing when there is none.
std::optional<std::size_t> FindInText(std::string_view text, const SearchQuery& query,
                                      std::size_t from, bool backward);

// One search through the texts a window shows (padding rows and line ends left out), from
// a place in the listing to the next hit in either direction, going round the end of the
// listing once. It advances in steps of a bounded number of records, so a window can search
// a listing of any length between its events, and stop when asked.
class ListingSearch {
public:
    // From byte `offset` of record `start`: forward, hits at or after it; backward, hits
    // that start before it (offset npos: anywhere in the record).
    ListingSearch(const Listing& listing, MatchSide side, SearchQuery query, std::size_t start,
                  std::size_t offset, bool backward);

    enum class State { Running, Found, NotFound };
    // Looks at no more than `records` records; Running while the search is not over.
    State Step(std::size_t records);
    // Found: the hit, and whether the search went round the end of the listing to it.
    const SearchHit& Hit() const { return Found; }
    bool Wrapped() const { return WentRound; }

private:
    bool Search(std::size_t record, std::size_t from);
    void Advance();

    const Listing& Records;
    MatchSide Side;
    SearchQuery Query;
    bool Backward;
    std::size_t Start;
    std::size_t Next;       // the record looked at next
    std::size_t NextFrom;   // where in it
    std::size_t Remaining;  // records still to look at, the start record twice
    bool WentRound = false;
    SearchHit Found;
};

}  // namespace zw
