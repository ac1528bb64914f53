#include "matchwin/display_text.h"

namespace zw {
namespace {

constexpr char32_t Replacement = 0xFFFD;
constexpr char32_t ControlPictures = 0x2400;  // U+2400..U+241F picture C0 controls
constexpr char32_t DeletePicture = 0x2421;

struct Decoded {
    char32_t Code;
    std::size_t Length;
};

bool Continuation(unsigned char byte, unsigned char low = 0x80, unsigned char high = 0xBF) {
    return byte >= low && byte <= high;
}

// One character from bytes[at]: a well-formed UTF-8 sequence (no overlong forms, no
// surrogates, nothing above U+10FFFF) or, failing that, the single byte as U+FFFD.
Decoded Decode(std::string_view bytes, std::size_t at) {
    const auto byte = [&](std::size_t k) {
        return at + k < bytes.size() ? static_cast<unsigned char>(bytes[at + k]) : 0;
    };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return {lead, 1};
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the allowed range of the second byte
    char32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {Replacement, 1};
    }
    if (!Continuation(byte(1), low, high)) return {Replacement, 1};
    for (std::size_t k = 1; k < length; ++k) {
        if (!Continuation(byte(k))) return {Replacement, 1};
        code = (code << 6) | (byte(k) & 0x3F);
    }
    return {code, length};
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

}  // namespace

VisibleText VisibleColumns(std::string_view bytes, std::int64_t first, std::int64_t count) {
    VisibleText out;
    std::size_t at = 0;
    for (; at < bytes.size() && out.Columns < first; ++out.Columns) at += Length(bytes, at);
    for (; at < bytes.size() && out.Columns < first + count; ++out.Columns) {
        const Decoded next = Decode(bytes, at);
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
