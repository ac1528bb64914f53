#include "engine/line_key.h"

namespace zw {
namespace {

unsigned char UpperCase(unsigned char c) { return (c >= 'a' && c <= 'z') ? c - 32 : c; }

bool IsKeySpace(unsigned char c) { return c == ' ' || c == '\t'; }

bool IsCompareSpace(unsigned char c) {
    return c == ' ' || c == '\f' || c == '\n' || c == '\r' || c == '\t' || c == '\v';
}

// One term of the key: c * (k + 3) * 7 wrapped to 16 bits and taken as signed.
std::int32_t KeyTerm(unsigned char byte, std::uint32_t k) {
    const auto c = static_cast<std::uint16_t>(static_cast<std::int8_t>(byte));
    const auto term = static_cast<std::uint16_t>(c * (k + 3u) * 7u);
    return static_cast<std::int16_t>(term);
}

// The common case, written so that the compiler can vectorise it.
std::int32_t PlainKey(std::string_view line) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
    std::uint32_t sum = 0;
    for (std::size_t k = 0; k < line.size(); ++k) {
        sum += static_cast<std::uint32_t>(KeyTerm(bytes[k], static_cast<std::uint32_t>(k)));
    }
    return static_cast<std::int32_t>(sum);
}

std::int32_t OptionKey(std::string_view line, const Settings& settings) {
    std::uint32_t sum = 0;
    std::uint32_t k = 0;
    for (unsigned char c : line) {
        if (settings.IgnoreWSpace && IsKeySpace(c)) continue;
        if (settings.IgnoreCase) c = UpperCase(c);
        sum += static_cast<std::uint32_t>(KeyTerm(c, k));
        ++k;
    }
    return static_cast<std::int32_t>(sum);
}

bool EqualFolded(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (UpperCase(a[i]) != UpperCase(b[i])) return false;
    }
    return true;
}

// Compares the two lines with whitespace removed; a NUL byte is an ordinary character.
int CompareWithoutSpace(std::string_view a, std::string_view b, bool ignoreCase) {
    std::size_t i = 0;
    std::size_t j = 0;
    for (;;) {
        while (i < a.size() && IsCompareSpace(a[i])) ++i;
        while (j < b.size() && IsCompareSpace(b[j])) ++j;
        if (i == a.size() || j == b.size()) return (i == a.size() && j == b.size()) ? 0 : 1;
        unsigned char ca = a[i];
        unsigned char cb = b[j];
        if (ignoreCase) {
            ca = UpperCase(ca);
            cb = UpperCase(cb);
        }
        if (ca != cb) return ca < cb ? -1 : 1;
        ++i;
        ++j;
    }
}

}  // namespace

std::int32_t LineKey(std::string_view line, const Settings& settings) {
    if (!settings.IgnoreCase && !settings.IgnoreWSpace) return PlainKey(line);
    return OptionKey(line, settings);
}

int CompareLines(std::string_view oldLine, std::string_view newLine, const Settings& settings) {
    const bool equal = settings.IgnoreCase ? EqualFolded(oldLine, newLine) : oldLine == newLine;
    if (equal) return 0;
    if (!settings.IgnoreWSpace) return 1;
    return CompareWithoutSpace(oldLine, newLine, settings.IgnoreCase != 0);
}

}  // namespace zw
