#include "app/cli/record_output.h"

#include <string>

#include "engine/listing_geometry.h"

namespace zw {
namespace {

const char* KindName(ListingKind kind) {
    static const char* const Names[] = {"common", "old", "new"};
    return Names[static_cast<int>(kind)];
}

// Length of the valid UTF-8 sequence at the start of text, or 0 when it does not start one
// (a stray continuation byte, a truncated or overlong sequence, a surrogate, or a code
// point beyond U+10FFFF).
std::size_t Utf8SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    std::uint32_t lowest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        lowest = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    std::uint32_t code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

void AppendEscape(std::string& out, unsigned char c) {
    static const char Hex[] = "0123456789abcdef";
    out += "\\u00";
    out += Hex[c >> 4];
    out += Hex[c & 15];
}

}  // namespace

void WriteJsonText(OutputStream& stream, std::string_view text) {
    constexpr std::size_t Piece = std::size_t{1} << 16;
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (out.size() >= Piece) {
            stream.Write(out);
            out.clear();
        }
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            const std::size_t length = Utf8SequenceLength(text.substr(i));
            if (length == 0) {
                AppendEscape(out, c);
                ++i;
            } else {
                out.append(text, i, length);
                i += length;
            }
            continue;
        }
        ++i;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    AppendEscape(out, c);
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    stream.Write(out);
}

void RecordOutput::Store(const ListingLine& record) {
    std::string line = "{\"kind\":\"";
    line += KindName(record.Kind);
    line += "\",\"flags\":" + std::to_string(record.Flags);
    line += ",\"old\":" + std::to_string(record.OldNumber);
    line += ",\"new\":" + std::to_string(record.NewNumber);
    line += ",\"row\":" + std::to_string(RowOf(record.PenY, rowHeight_));
    line += ",\"text\":\"";
    out_.Write(line);
    WriteJsonText(out_, record.Text);
    out_.Write("\"}\n");
}

}  // namespace zw
