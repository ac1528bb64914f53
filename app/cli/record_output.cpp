#include "app/cli/record_output.h"

#include <string>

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
            const std::size_t length = Utf8SequenceLength(text, i);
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

void WriteLabelsRecord(OutputStream& out, std::string_view oldName, std::string_view newName) {
    out.Write("{\"labels\":{\"old\":\"");
    WriteJsonText(out, oldName);
    out.Write("\",\"new\":\"");
    WriteJsonText(out, newName);
    out.Write("\"}}\n");
}

void RecordOutput::Store(const ListingLine& record) {
    std::string line = "{\"kind\":\"";
    line += KindName(record.Kind);
    line += "\",\"flags\":" + std::to_string(record.Flags);
    line += ",\"old\":" + std::to_string(record.OldNumber);
    line += ",\"new\":" + std::to_string(record.NewNumber);
    line += ",\"row\":" + std::to_string((record.PenY - 10) / rowHeight_);
    line += ",\"text\":\"";
    out_.Write(line);
    WriteJsonText(out_, record.Text);
    out_.Write("\"}\n");
}

}  // namespace zw
