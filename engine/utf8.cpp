#include "engine/utf8.h"

namespace zw {
namespace {

bool InRange(unsigned char byte, unsigned char low, unsigned char high) {
    return byte >= low && byte <= high;
}

// What a lead byte promises: the sequence's length, the value bits it carries, and the range
// its second byte must fall in. The narrowed ranges after E0, ED, F0 and F4 are what shut out
// overlong forms, surrogates and values above U+10FFFF.
struct Lead {
    std::size_t Length = 0;  // 0: not a lead byte
    char32_t Bits = 0;
    unsigned char Low = 0x80;
    unsigned char High = 0xBF;
};

Lead ReadLead(unsigned char byte) {
    if (InRange(byte, 0xC2, 0xDF)) return {2, byte & 0x1Fu};
    if (byte == 0xE0) return {3, 0, 0xA0};
    if (byte == 0xED) return {3, 0x0D, 0x80, 0x9F};
    if (InRange(byte, 0xE1, 0xEF)) return {3, byte & 0x0Fu};
    if (byte == 0xF0) return {4, 0, 0x90};
    if (byte == 0xF4) return {4, 0x04, 0x80, 0x8F};
    if (InRange(byte, 0xF1, 0xF3)) return {4, byte & 0x07u};
    return {};
}

}  // namespace

Utf8Character DecodeUtf8(std::string_view bytes, std::size_t at) {
    if (at >= bytes.size()) return {};
    const auto first = static_cast<unsigned char>(bytes[at]);
    if (first < 0x80) return {first, 1};
    const Lead lead = ReadLead(first);
    if (lead.Length == 0 || bytes.size() - at < lead.Length) return {};
    char32_t code = lead.Bits;
    for (std::size_t k = 1; k < lead.Length; ++k) {
        const auto next = static_cast<unsigned char>(bytes[at + k]);
        const bool allowed =
            k == 1 ? InRange(next, lead.Low, lead.High) : InRange(next, 0x80, 0xBF);
        if (!allowed) return {};
        code = (code << 6) | (next & 0x3Fu);
    }
    return {code, lead.Length};
}

std::size_t Utf8SequenceLength(std::string_view bytes, std::size_t at) {
    return DecodeUtf8(bytes, at).Length;
}

}  // namespace zw
