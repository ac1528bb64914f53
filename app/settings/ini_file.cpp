#include "ini_file.h"

#include <algorithm>

namespace zw {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerAscii(x) == LowerAscii(y);
           });
}

// A range of offsets into the text, [begin, end).
struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
};

Span TrimBlanks(std::string_view text, Span span) {
    while (span.begin < span.end && IsBlank(text[span.begin])) ++span.begin;
    while (span.end > span.begin && IsBlank(text[span.end - 1])) --span.end;
    return span;
}

std::string_view Slice(std::string_view text, Span span) {
    return text.substr(span.begin, span.end - span.begin);
}

// The offset of the first c within span, or none. The search stops at the span's end: a
// search to the end of the text for every line would make reading quadratic.
std::optional<std::size_t> FindIn(std::string_view text, Span span, char c) {
    std::size_t at = Slice(text, span).find(c);
    if (at == std::string_view::npos) return std::nullopt;
    return span.begin + at;
}

// One line of the text: its content without the line end, and where the next line starts.
struct Line {
    Span content;
    std::size_t next = 0;
};

Line LineAt(std::string_view text, std::size_t start) {
    std::size_t lf = text.find('\n', start);
    std::size_t end = (lf == std::string_view::npos) ? text.size() : lf;
    std::size_t next = (lf == std::string_view::npos) ? text.size() : lf + 1;
    if (end > start && text[end - 1] == '\r') --end;
    return {{start, end}, next};
}

// The name of a "[Name]" line, or none when the line is not a section line.
std::optional<Span> SectionName(std::string_view text, Span content) {
    Span line = TrimBlanks(text, content);
    if (line.begin == line.end || text[line.begin] != '[') return std::nullopt;
    std::optional<std::size_t> close = FindIn(text, line, ']');
    if (!close) return std::nullopt;
    return TrimBlanks(text, {line.begin + 1, *close});
}

bool IsComment(std::string_view text, Span content) {
    Span line = TrimBlanks(text, content);
    return line.begin < line.end && (text[line.begin] == ';' || text[line.begin] == '#');
}

}  // namespace

// Where a key's value is, and where a missing key would go.
struct IniFile::Location {
    std::optional<Span> value;            // the key's value, blanks excluded
    std::optional<std::size_t> insertAt;  // end of the last line of the section's first
                                          // occurrence that a new key should follow
};

IniFile::Location IniFile::Locate(std::string_view section, std::string_view key) const {
    std::string_view text = text_;
    Location found;
    bool inSection = false;  // inside any section of the wanted name
    bool inFirst = false;    // inside the first of them
    std::size_t start = text.starts_with(kBom) ? kBom.size() : 0;
    while (start < text.size()) {
        Line line = LineAt(text, start);
        start = line.next;
        if (auto name = SectionName(text, line.content)) {
            inSection = SameName(Slice(text, *name), section);
            inFirst = inSection && !found.insertAt;
            if (inFirst) found.insertAt = line.content.end;
            continue;
        }
        if (!inSection || IsComment(text, line.content)) continue;
        std::optional<std::size_t> eq = FindIn(text, line.content, '=');
        if (!eq) continue;
        if (inFirst) found.insertAt = line.content.end;
        if (!found.value && SameName(Slice(text, TrimBlanks(text, {line.content.begin, *eq})), key))
            found.value = TrimBlanks(text, {*eq + 1, line.content.end});
    }
    return found;
}

std::optional<std::string_view> IniFile::Value(std::string_view section,
                                               std::string_view key) const {
    Location at = Locate(section, key);
    if (!at.value) return std::nullopt;
    return Slice(text_, *at.value);
}

std::uint16_t IniFile::ReadInt(std::string_view section, std::string_view key,
                               std::uint16_t fallback) const {
    std::optional<std::string_view> value = Value(section, key);
    return value ? ParseProfileInt(*value) : fallback;
}

// The line end the text already uses (that of its first line), LF for a text without one.
std::string IniFile::LineEnd() const {
    std::size_t lf = text_.find('\n');
    return (lf != std::string::npos && lf > 0 && text_[lf - 1] == '\r') ? "\r\n" : "\n";
}

void IniFile::SetValue(std::string_view section, std::string_view key, std::string_view value) {
    Location at = Locate(section, key);
    if (at.value) {
        text_.replace(at.value->begin, at.value->end - at.value->begin, value);
        return;
    }
    std::string eol = LineEnd();
    std::string keyLine = std::string(key) + "=" + std::string(value);
    if (at.insertAt) {
        // A CR that ends the line's content is part of its last value: a LF right after it
        // would make it a line end instead.
        bool afterCr = text_[*at.insertAt - 1] == '\r';
        text_.insert(*at.insertAt, (afterCr ? "\r\n" : eol) + keyLine);
        return;
    }
    // A CR at the end of the text already ends its last line: a LF completes that line end,
    // where a whole line end after it would pull the CR into the line.
    if (!text_.empty() && !text_.ends_with('\n')) text_ += text_.ends_with('\r') ? "\n" : eol;
    text_.append("[").append(section).append("]").append(eol).append(keyLine).append(eol);
}

std::uint16_t ParseProfileInt(std::string_view value) {
    std::uint16_t number = 0;
    for (char c : value) {
        if (c < '0' || c > '9') break;
        number = static_cast<std::uint16_t>(number * 10u + static_cast<unsigned>(c - '0'));
    }
    return number;
}

}  // namespace zw
