#include "app/cli/record_output.h"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string>

#include "engine/listing_geometry.h"
#include "engine/utf8.h"

namespace zw {
namespace {

const char* KindName(ListingKind kind) {
    static const char* const Names[] = {"common", "old", "new"};
    return Names[static_cast<int>(kind)];
}

// The two-character escape of an ASCII byte that has one, or nullptr.
const char* ShortEscape(unsigned char c) {
    switch (c) {
        case '"':
            return "\\\"";
        case '\\':
            return "\\\\";
        case '\n':
            return "\\n";
        case '\r':
            return "\\r";
        case '\t':
            return "\\t";
        default:
            return nullptr;
    }
}

// Writes the escape of a byte that JSON text cannot hold as it is: quote, backslash and
// controls, and any byte that is not part of valid UTF-8, as the code point of its number.
void WriteEscape(OutputStream& out, unsigned char c) {
    if (const char* escaped = ShortEscape(c)) {
        out.Write(escaped);
        return;
    }
    static const char Hex[] = "0123456789abcdef";
    const char escape[] = {'\\', 'u', '0', '0', Hex[c >> 4], Hex[c & 15]};
    out.Write(std::string_view(escape, sizeof escape));
}

// Printable ASCII but quote and backslash: JSON text holds these bytes as they are.
bool IsPlainAscii(unsigned char c) { return c >= 0x20 && c < 0x80 && c != '"' && c != '\\'; }

// Whether none of the eight bytes at `bytes` needs a look of its own: all plain ASCII. The
// tests find every byte that is not (and, rarely, one that is).
bool IsPlainWord(const char* bytes) {
    constexpr std::uint64_t Ones = 0x0101010101010101ull;
    constexpr std::uint64_t High = 0x8080808080808080ull;
    std::uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    const auto hasZeroByte = [](std::uint64_t v) { return (v - Ones) & ~v & High; };
    const std::uint64_t control = (word - Ones * 0x20) & ~word & High;
    return ((word & High) | control | hasZeroByte(word ^ (Ones * '"')) |
            hasZeroByte(word ^ (Ones * '\\'))) == 0;
}

// Writes the number in decimal, without a string of its own.
template <typename Number>
void WriteNumber(OutputStream& out, Number number) {
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), number).ptr;
    out.Write(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

}  // namespace

// The bytes that need no escape, well-formed UTF-8 sequences among them, go out in runs.
void WriteJsonText(OutputStream& stream, std::string_view text) {
    std::size_t written = 0;
    for (std::size_t at = 0; at < text.size();) {
        if (at + 8 <= text.size() && IsPlainWord(text.data() + at)) {
            at += 8;
            continue;
        }
        const auto c = static_cast<unsigned char>(text[at]);
        if (IsPlainAscii(c)) {
            ++at;
            continue;
        }
        if (c >= 0x80) {
            if (const std::size_t length = Utf8SequenceLength(text, at); length != 0) {
                at += length;
                continue;
            }
        }
        stream.Write(text.substr(written, at - written));
        WriteEscape(stream, c);
        written = ++at;
    }
    stream.Write(text.substr(written));
}

void WriteLabelsRecord(OutputStream& out, std::string_view oldName, std::string_view newName) {
    out.Write("{\"labels\":{\"old\":\"");
    WriteJsonText(out, oldName);
    out.Write("\",\"new\":\"");
    WriteJsonText(out, newName);
    out.Write("\"}}\n");
}

void RecordOutput::Store(const ListingRecord& record, const LineMarks& marks) {
    out_.Write("{\"kind\":\"");
    out_.Write(KindName(record.Kind));
    out_.Write("\",\"flags\":");
    WriteNumber(out_, record.Flags | (marks.Marker ? MarkedLine : 0));
    out_.Write(",\"old\":");
    WriteNumber(out_, record.OldNumber);
    out_.Write(",\"new\":");
    WriteNumber(out_, record.NewNumber);
    out_.Write(",\"row\":");
    WriteNumber(out_, RowOf(record.PenY, rowHeight_));
    if (!marks.Changed.empty()) {
        out_.Write(",\"spans\":[");
        for (const CharSpan& span : marks.Changed) {
            if (&span != &marks.Changed.front()) out_.Put(',');
            out_.Put('[');
            WriteNumber(out_, span.Start);
            out_.Put(',');
            WriteNumber(out_, span.End);
            out_.Put(']');
        }
        out_.Put(']');
    }
    out_.Write(",\"text\":\"");
    WriteJsonText(out_, record.Text);
    out_.Write("\"}\n");
}

}  // namespace zw
