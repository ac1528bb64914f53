#include "engine/change_spans.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "engine/edit_script.h"
#include "engine/utf8.h"

namespace zw {
namespace {

// Bytes of common text kept on each side of the differing middle, so that the words around
// a change are seen whole.
constexpr std::size_t WordContext = 256;
// Bytes of a differing middle beyond which the diff is not tried at all.
constexpr std::size_t MaxDiffBytes = std::size_t{1} << 20;
// A byte that starts no well-formed sequence stands for itself, apart from every code point.
constexpr char32_t LoneByte = 0x110000;

// Eight bytes at a time: a megabyte line is checked in well under a millisecond.
bool IsAscii(std::string_view bytes) {
    constexpr std::uint64_t HighBits = 0x8080808080808080;
    std::size_t at = 0;
    std::uint64_t seen = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + at, 8);
        seen |= word;
    }
    for (; at < bytes.size(); ++at) seen |= static_cast<unsigned char>(bytes[at]);
    return (seen & HighBits) == 0;
}

bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// `at` moved back to the start of the character it falls in, if it falls inside one.
std::size_t CharacterStart(std::string_view bytes, std::size_t at) {
    for (std::size_t back = 1; back <= 3 && back <= at; ++back) {
        if (IsContinuation(bytes[at - back])) continue;
        return DecodeUtf8(bytes, at - back).Length > back ? at - back : at;
    }
    return at;
}

std::vector<char32_t> Decode(std::string_view bytes) {
    std::vector<char32_t> codes;
    codes.reserve(bytes.size());
    for (std::size_t at = 0; at < bytes.size();) {
        const Utf8Character next = DecodeUtf8(bytes, at);
        if (next.Length == 0) {
            codes.push_back(LoneByte + static_cast<unsigned char>(bytes[at]));
            ++at;
        } else {
            codes.push_back(next.Code);
            at += next.Length;
        }
    }
    return codes;
}

bool IsWord(char32_t c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
           c >= 0x80;
}

bool IsBlank(char32_t c) { return c == ' ' || c == '\t'; }

// A text cut into tokens: each run of word characters is one, any other character is one
// of its own. Equal tokens share an id, so an edit script over the ids compares words whole.
struct Tokens {
    std::vector<char32_t> Ids;
    std::vector<std::int64_t> Starts;  // each token's first character, then the text's end
};

using TokenIds = std::unordered_map<std::u32string_view, char32_t>;

Tokens Tokenise(const std::vector<char32_t>& codes, TokenIds& ids) {
    Tokens tokens;
    const auto n = static_cast<std::int64_t>(codes.size());
    for (std::int64_t at = 0; at < n;) {
        std::int64_t end = at + 1;
        if (IsWord(codes[at])) {
            while (end < n && IsWord(codes[end])) ++end;
        }
        const std::u32string_view token(codes.data() + at, static_cast<std::size_t>(end - at));
        tokens.Ids.push_back(
            ids.try_emplace(token, static_cast<char32_t>(ids.size())).first->second);
        tokens.Starts.push_back(at);
        at = end;
    }
    tokens.Starts.push_back(n);
    return tokens;
}

// The hunks of an edit script over the two texts' tokens, in characters; nothing when the
// work would pass `workLimit`.
std::optional<std::vector<EditHunk>> WordHunks(const std::vector<char32_t>& a,
                                               const std::vector<char32_t>& b,
                                               std::int64_t workLimit) {
    TokenIds ids;
    const Tokens oldTokens = Tokenise(a, ids);
    const Tokens newTokens = Tokenise(b, ids);
    std::optional<std::vector<EditHunk>> hunks =
        EditScript(oldTokens.Ids, newTokens.Ids).Run(workLimit);
    if (!hunks) return hunks;
    for (EditHunk& h : *hunks) {
        h = {oldTokens.Starts[h.OldStart], oldTokens.Starts[h.OldEnd], newTokens.Starts[h.NewStart],
             newTokens.Starts[h.NewEnd]};
    }
    return hunks;
}

// Joins hunks that touch or that only blanks part.
std::vector<EditHunk> JoinHunks(const std::vector<EditHunk>& hunks,
                                const std::vector<char32_t>& a) {
    std::vector<EditHunk> joined;
    for (const EditHunk& h : hunks) {
        if (!joined.empty()) {
            EditHunk& last = joined.back();
            const auto gap = a.begin() + last.OldEnd;
            if (std::all_of(gap, a.begin() + std::max(h.OldStart, last.OldEnd), IsBlank)) {
                last.OldEnd = std::max(last.OldEnd, h.OldEnd);
                last.NewEnd = std::max(last.NewEnd, h.NewEnd);
                continue;
            }
        }
        joined.push_back(h);
    }
    return joined;
}

// A span without blanks at its ends, unless it holds nothing else.
CharSpan Trimmed(const std::vector<char32_t>& codes, std::int64_t start, std::int64_t end) {
    std::int64_t first = start, last = end;
    while (first < last && IsBlank(codes[first])) ++first;
    while (last > first && IsBlank(codes[last - 1])) --last;
    return first < last ? CharSpan{first, last} : CharSpan{start, end};
}

// Where the two texts part: the differing middle with up to WordContext common bytes on
// each side, cut at character starts. Bytes before Start and after each End are the same.
struct Window {
    std::size_t Start = 0;
    std::size_t OldEnd = 0;
    std::size_t NewEnd = 0;
};

// Megabyte lines are compared a piece at a time with memcmp, which is many times faster than
// a loop over their bytes.
constexpr std::size_t ComparePiece = 4096;

std::size_t CommonPrefix(std::string_view a, std::string_view b, std::size_t limit) {
    std::size_t n = 0;
    while (n + ComparePiece <= limit &&
           std::memcmp(a.data() + n, b.data() + n, ComparePiece) == 0) {
        n += ComparePiece;
    }
    while (n < limit && a[n] == b[n]) ++n;
    return n;
}

std::size_t CommonSuffix(std::string_view a, std::string_view b, std::size_t limit) {
    const char* endA = a.data() + a.size();
    const char* endB = b.data() + b.size();
    std::size_t n = 0;
    while (n + ComparePiece <= limit &&
           std::memcmp(endA - n - ComparePiece, endB - n - ComparePiece, ComparePiece) == 0) {
        n += ComparePiece;
    }
    while (n < limit &&
           endA[-1 - static_cast<std::ptrdiff_t>(n)] == endB[-1 - static_cast<std::ptrdiff_t>(n)]) {
        ++n;
    }
    return n;
}

Window FindWindow(std::string_view a, std::string_view b) {
    const std::size_t shorter = std::min(a.size(), b.size());
    const std::size_t prefix = CommonPrefix(a, b, shorter);
    const std::size_t suffix = CommonSuffix(a, b, shorter - prefix);
    Window window;
    window.Start = CharacterStart(a, prefix - std::min(prefix, WordContext));
    const std::size_t kept = suffix - std::min(suffix, WordContext);
    window.OldEnd = CharacterStart(a, a.size() - kept);
    window.NewEnd = window.OldEnd + b.size() - a.size();
    return window;
}

struct SideCount {
    std::int64_t Before = 0;  // characters before the window
    std::int64_t Total = 0;   // characters of the text
};

PairChanges WholeLines(const SideCount& old, const SideCount& added) {
    PairChanges changes;
    changes.Similar = true;
    if (old.Total > 1) changes.Old.push_back({1, old.Total});
    if (added.Total > 1) changes.New.push_back({1, added.Total});
    return changes;
}

// At least the characters the two texts have in common, counted cheaply from how often each
// character occurs: characters that share a bucket are counted as alike.
std::int64_t CommonBound(const std::vector<char32_t>& a, const std::vector<char32_t>& b) {
    std::array<std::int64_t, 256> inA{}, inB{};
    for (const char32_t c : a) ++inA[c & 255];
    for (const char32_t c : b) ++inB[c & 255];
    std::int64_t common = 0;
    for (std::size_t i = 0; i < inA.size(); ++i) common += std::min(inA[i], inB[i]);
    return common;
}

// Whether the lines of an edit script are similar: past their leading blanks, the common
// characters are at least half of either line's on average.
bool AreSimilar(const std::vector<EditHunk>& hunks, const SideCount& old, const SideCount& added) {
    std::int64_t edits = 0;
    for (const EditHunk& h : hunks) edits += (h.OldEnd - h.OldStart) + (h.NewEnd - h.NewStart);
    const std::int64_t common = (old.Total + added.Total - edits) / 2 - 1;
    return 4 * common >= old.Total + added.Total - 2;
}

// The spans of the hunks of a window, in characters of the whole texts.
PairChanges FromHunks(const std::vector<EditHunk>& hunks, const std::vector<char32_t>& a,
                      const std::vector<char32_t>& b, const SideCount& old,
                      const SideCount& added) {
    PairChanges changes;
    changes.Similar = true;
    for (const EditHunk& h : hunks) {
        if (h.OldStart < h.OldEnd) {
            const CharSpan span = Trimmed(a, h.OldStart, h.OldEnd);
            changes.Old.push_back({old.Before + span.Start, old.Before + span.End});
        }
        if (h.NewStart < h.NewEnd) {
            const CharSpan span = Trimmed(b, h.NewStart, h.NewEnd);
            changes.New.push_back({added.Before + span.Start, added.Before + span.End});
        }
    }
    return changes;
}

}  // namespace

std::string_view WithoutLineEnd(std::string_view text) {
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    return text;
}

std::int64_t CountCharacters(std::string_view bytes) {
    if (IsAscii(bytes)) return static_cast<std::int64_t>(bytes.size());
    std::int64_t count = 0;
    for (std::size_t at = 0; at < bytes.size(); ++count) {
        at += std::max<std::size_t>(1, Utf8SequenceLength(bytes, at));
    }
    return count;
}

PairChanges FindPairChanges(std::string_view oldText, std::string_view newText,
                            std::int64_t workLimit) {
    const std::string_view a = WithoutLineEnd(oldText);
    const std::string_view b = WithoutLineEnd(newText);
    const Window window = FindWindow(a, b);
    const std::string_view oldMiddle = a.substr(window.Start, window.OldEnd - window.Start);
    const std::string_view newMiddle = b.substr(window.Start, window.NewEnd - window.Start);
    const std::int64_t before = CountCharacters(a.substr(0, window.Start));
    const std::int64_t after = CountCharacters(a.substr(window.OldEnd));
    if (oldMiddle.size() > MaxDiffBytes || newMiddle.size() > MaxDiffBytes) {
        const SideCount old{before, before + CountCharacters(oldMiddle) + after};
        return WholeLines(old, {before, before + CountCharacters(newMiddle) + after});
    }
    const std::vector<char32_t> oldCodes = Decode(oldMiddle);
    const std::vector<char32_t> newCodes = Decode(newMiddle);
    const SideCount old{before, before + static_cast<std::int64_t>(oldCodes.size()) + after};
    const SideCount added{before, before + static_cast<std::int64_t>(newCodes.size()) + after};
    // Lines that cannot be similar need no diff: unrelated lines are the costly ones.
    const std::int64_t bound = before + after + CommonBound(oldCodes, newCodes) - 1;
    if (4 * bound < old.Total + added.Total - 2) return {};
    std::optional<std::vector<EditHunk>> hunks = EditScript(oldCodes, newCodes).Run(workLimit);
    if (!hunks) return WholeLines(old, added);
    if (!AreSimilar(*hunks, old, added)) return {};
    const std::optional<std::vector<EditHunk>> words = WordHunks(oldCodes, newCodes, workLimit);
    if (!words) return WholeLines(old, added);
    return FromHunks(JoinHunks(*words, oldCodes), oldCodes, newCodes, old, added);
}

}  // namespace zw
