/*
 * Finds query text in the texts a window shows. FindInText scans one line forward, or backward by
 * keeping the last hit before a point, with optional ASCII case folding and word-boundary checks.
 * ListingSearch walks records one at a time through Search and Advance, wrapping round the end of
 * the listing. Remaining counts down so that the start record is looked at twice: once from the
 * offset and once in full at the end of the round.
 */
#include "matchwin/listing_search.h"

#include <algorithm>
#include <cctype>

namespace zw {
namespace {

// Only 'A' to 'Z' fold, by adding 32; every other byte, non-ASCII included, compares as it is.
constexpr char Folded(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

bool IsWordByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes 0x80 and up count as word bytes, so a hit next to a multibyte UTF-8 character is not a
    // whole word.
    return std::isalnum(byte) != 0 || c == '_' || byte >= 0x80;
}

bool WholeWordAt(std::string_view text, std::size_t at, std::size_t length) {
    return (at == 0 || !IsWordByte(text[at - 1])) &&
           (at + length >= text.size() || !IsWordByte(text[at + length]));
}

// The text a window shows for a record, without its line end.
std::string_view ShownText(const ListingRecord& record, MatchSide side) {
    std::string_view text = TextFor(side, record);
    // Removing a trailing '\n' and then a '\r' drops both LF and CR LF line ends.
    if (text.ends_with('\n')) text.remove_suffix(1);
    if (text.ends_with('\r')) text.remove_suffix(1);
    return text;
}

bool IsPadding(const ListingRecord& record) {
    return record.Kind != ListingKind::Common && record.OldNumber == NoLineNumber &&
           record.NewNumber == NoLineNumber;
}

// Every place at or after from where the query's text stands, in order.
std::size_t NextPlace(std::string_view text, const SearchQuery& query, std::size_t from) {
    const std::string_view wanted = query.Text;
    if (query.MatchCase) return text.find(wanted, from);
    // An iterator past the end of text is not valid, so a start beyond it gives no place.
    if (from > text.size()) return std::string_view::npos;
    const auto found =
        std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), wanted.begin(),
                    wanted.end(), [](char a, char b) { return Folded(a) == Folded(b); });
    return found == text.end() ? std::string_view::npos
                               : static_cast<std::size_t>(found - text.begin());
}

}  // namespace

std::optional<std::size_t> FindInText(std::string_view text, const SearchQuery& query,
                                      std::size_t from, bool backward) {
    if (query.Text.empty()) return std::nullopt;
    std::optional<std::size_t> last;
    // Backward, hits are collected from byte 0 and the last one before from is kept. For "abab"
    // with query "ab" and from 2, the places are 0 and 2; 2 stops the loop, so the answer is 0.
    for (std::size_t at = NextPlace(text, query, backward ? 0 : from); at != std::string_view::npos;
         at = NextPlace(text, query, at + 1)) {
        if (backward && at >= from) break;
        if (query.WholeWords && !WholeWordAt(text, at, query.Text.size())) continue;
        if (!backward) return at;
        last = at;
    }
    return last;
}

ListingSearch::ListingSearch(const Listing& listing, MatchSide side, SearchQuery query,
                             std::size_t start, std::size_t offset, bool backward)
    : Records(listing),
      Side(side),
      Query(std::move(query)),
      Backward(backward),
      Start(std::min(start, listing.Size())),
      Next(Start),
      NextFrom(offset),
      Remaining(listing.Size() + 1) {
    // When start is past the last record, a forward search goes to the top, which counts as going
    // round unless the listing is empty. A backward search starts with the whole last record.
    if (Start == listing.Size()) {
        // Past the last record: a forward search begins at the top, a backward one at the end.
        Next = backward && Start > 0 ? Start - 1 : 0;
        NextFrom = backward ? std::string_view::npos : 0;
        WentRound = !backward && Start > 0;
        Remaining = listing.Size();
    }
}

ListingSearch::State ListingSearch::Step(std::size_t records) {
    if (Query.Text.empty() || Records.Empty()) return State::NotFound;
    for (std::size_t looked = 0; looked < records; ++looked) {
        if (Remaining == 0) return State::NotFound;
        --Remaining;
        if (Search(Next, NextFrom)) return State::Found;
        Advance();
    }
    return Remaining == 0 ? State::NotFound : State::Running;
}

bool ListingSearch::Search(std::size_t record, std::size_t from) {
    const ListingRecord& line = Records.Line(record);
    // Padding records, which are not Common and carry neither line number, are passed over.
    if (!Shows(Side, line.Kind) || IsPadding(line)) return false;
    const std::string_view text = ShownText(line, Side);
    const std::optional<std::size_t> at = FindInText(text, Query, from, Backward);
    if (!at) return false;
    Found = {record, *at, Query.Text.size()};
    return true;
}

// On to the next record in the search's direction, round the end of the listing.
void ListingSearch::Advance() {
    const std::size_t count = Records.Size();
    if (Backward) {
        if (Next == 0) WentRound = true;
        // Going back from record 0 goes round to the last record; npos lets FindInText take hits
        // anywhere in it.
        Next = Next == 0 ? count - 1 : Next - 1;
        NextFrom = std::string_view::npos;
    } else {
        if (Next + 1 == count) WentRound = true;
        Next = Next + 1 == count ? 0 : Next + 1;
        NextFrom = 0;
    }
}

}  // namespace zw
