#include "matchwin/display_text.h"

#include <cstring>

#include "engine/utf8.h"

namespace zw {
namespace {

constexpr char32_t Replacement = 0xFFFD;
constexpr char32_t ControlPictures = 0x2400;  // U+2400..U+241F picture C0 controls
constexpr char32_t DeletePicture = 0x2421;

// One character from bytes[at]: a well-formed UTF-8 sequence or, failing that, the single
// byte as U+FFFD.
Utf8Character Decode(std::string_view bytes, std::size_t at) {
    const Utf8Character character = DecodeUtf8(bytes, at);
    return character.Length == 0 ? Utf8Character{Replacement, 1} : character;
}

char32_t Shown(char32_t code) {
    if (code == '\t') return ' ';
    if (code < 0x20) return ControlPictures + code;
    if (code == 0x7F) return DeletePicture;
    if (code >= 0x80 && code < 0xA0) return Replacement;  // C1 controls draw as nothing
    return code;
}

std::size_t Length(std::string_view bytes, std::size_t at) {
    return static_cast<unsigned char>(bytes[at]) < 0x80 ? 1 : Decode(bytes, at).Length;
}

bool EightAscii(const char* bytes) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return (word & 0x8080808080808080u) == 0;
}

}  // namespace

TextPosition AdvanceColumns(std::string_view bytes, TextPosition from, std::int64_t columns) {
    const std::int64_t target = from.Column + columns;
    std::size_t at = from.Byte;
    std::int64_t column = from.Column;
    while (at < bytes.size() && column < target) {
        // Eight ASCII bytes are eight columns: most of a long line passes this way.
        if (target - column >= 8 && bytes.size() - at >= 8 && EightAscii(bytes.data() + at)) {
            at += 8;
            column += 8;
            continue;
        }
        at += Length(bytes, at);
        ++column;
    }
    return {at, column};
}

VisibleText VisibleColumns(std::string_view bytes, std::int64_t first, std::int64_t count,
                           TextPosition from) {
    VisibleText out;
    const TextPosition start = AdvanceColumns(bytes, from, first - from.Column);
    std::size_t at = start.Byte;
    out.Columns = start.Column;
    for (; at < bytes.size() && out.Columns < first + count; ++out.Columns) {
        const Utf8Character next = Decode(bytes, at);
        const char32_t code = Shown(next.Code);
        out.Characters += QString::fromUcs4(&code, 1);
        at += next.Length;
    }
    // Right of the range every byte counts as a column: no fewer than there are, and the
    // remaining bytes need not be decoded.
    out.Columns += static_cast<std::int64_t>(bytes.size() - at);
    return out;
}

}  // namespace zw
