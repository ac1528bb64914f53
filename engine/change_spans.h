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

// Compares two listing texts (a blank, the tab-expanded line, the line end), leaving out
// the line ends. The lines are similar when a character diff finds at least half of their
// characters (past the leading blanks) in common; the changed spans of similar lines, in
// characters of the whole texts, then come from a diff of their words (runs of letters,
// digits and underscores; every other character stands alone), so that a changed word is
// marked whole, and changes that only blanks part are joined. When either diff would take
// more than `workLimit` steps, the lines count as similar and each is marked whole (past its
// leading blank): a pair of huge unlike lines costs a bounded time.
PairChanges FindPairChanges(std::string_view oldText, std::string_view newText,
                            std::int64_t workLimit = DefaultDiffWork);

// The text without its line end ("\n" or "\r\n").
std::string_view WithoutLineEnd(std::string_view text);

// The characters in a byte string.
std::int64_t CountCharacters(std::string_view bytes);

}  // namespace zw
