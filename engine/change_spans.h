#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace zw {

// A run of characters [Start, End) of a listing text. Characters are counted as the screen
// shows them (see utf8.h): a well-formed UTF-8 sequence is one character, and so is every
// byte that starts none.
struct CharSpan {
    std::int64_t Start = 0;
    std::int64_t End = 0;
    bool operator==(const CharSpan&) const = default;
};

// What changed between the texts of a paired Old and New line.
struct PairChanges {
    bool Similar = false;       // at least half of the two lines' characters are common
    std::vector<CharSpan> Old;  // the Old text's deleted characters (empty unless Similar)
    std::vector<CharSpan> New;  // the New text's added characters (empty unless Similar)
};

// The work a character diff may do on one pair before it gives up (see FindPairChanges).
inline constexpr std::int64_t DefaultDiffWork = std::int64_t{1} << 21;

// Compares two listing texts (a blank, the tab-expanded line, the line end) character by
// character, leaving out the line ends, and gives the changed spans of each, in characters
// of the whole text. A change that starts or ends inside a word is widened to the whole word,
// and changes that only white space separates are joined, so a changed word is marked whole.
// When the comparison would take more than `workLimit` steps, the two lines count as similar
// and each is marked whole (past its leading blank): a pair of huge unlike lines costs a
// bounded time.
PairChanges FindPairChanges(std::string_view oldText, std::string_view newText,
                            std::int64_t workLimit = DefaultDiffWork);

// The text without its line end ("\n" or "\r\n").
std::string_view WithoutLineEnd(std::string_view text);

// The characters in a byte string.
std::int64_t CountCharacters(std::string_view bytes);

}  // namespace zw
