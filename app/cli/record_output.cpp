#include "app/cli/record_output.h"

#include <string>

#include "engine/listing_geometry.h"
#include "engine/utf8.h"

namespace zw {
namespace {

const char* KindName(ListingKind kind) {
    static const char* const Names[] = {"common", "old", "new"};
    return Names[static_cast<int>(kind)];
}

void AppendEscape(std::string& out, unsigned char c) {
    static const char Hex[] = "0123456789abcdef";
    out += "\\u00";
    out += Hex[c >> 4];
    out += Hex[c & 15];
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

// Appends the character that starts at text[at] as JSON text and returns the bytes it took:
// a well-formed UTF-8 sequence as it is, quote, backslash and controls escaped, and any byte
// that is not part of valid UTF-8 as the code point of the same number.
std::size_t AppendJsonCharacter(std::string& out, std::string_view text, std::size_t at) {
    const auto c = static_cast<unsigned char>(text[at]);
    if (c >= 0x80) {
        const std::size_t length = Utf8SequenceLength(text, at);
        if (length == 0) {
            AppendEscape(out, c);
            return 1;
        }
        out.append(text, at, length);
        return length;
    }
    if (const char* escaped = ShortEscape(c)) {
        out += escaped;
    } else if (c < 0x20) {
        AppendEscape(out, c);
    } else {
        out += static_cast<char>(c);
    }
    return 1;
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
        i += AppendJsonCharacter(out, text, i);
    }
    stream.Write(out);
}

void WriteLabelsRecord(OutputStream& out, std::string_view oldName, std::string_view newName) {
    out.Write("{\"labels\":{\"old\":\"");
    WriteJsonText(out, oldName);
    out.Write("\",\"new\":\"");
    WriteJsonText(out, newName);
    out.Write("\"}}\n");
}

void RecordOutput::Store(const ListingLine& record, const LineMarks& marks) {
    std::string line = "{\"kind\":\"";
    line += KindName(record.Kind);
    line += "\",\"flags\":" + std::to_string(record.Flags | (marks.Marker ? MarkedLine : 0));
    line += ",\"old\":" + std::to_string(record.OldNumber);
    line += ",\"new\":" + std::to_string(record.NewNumber);
    line += ",\"row\":" + std::to_string(RowOf(record.PenY, rowHeight_));
    if (!marks.Changed.empty()) {
        line += ",\"spans\":[";
        for (const CharSpan& span : marks.Changed) {
            if (line.back() == ']') line += ',';
            line += '[' + std::to_string(span.Start) + ',' + std::to_string(span.End) + ']';
        }
        line += ']';
    }
    line += ",\"text\":\"";
    out_.Write(line);
    WriteJsonText(out_, record.Text);
    out_.Write("\"}\n");
}

}  // namespace zw
