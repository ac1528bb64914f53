#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zw {

// The text of a profile (INI) file: "[Section]" lines followed by "Key=Value" lines. Values
// are read from the text and written into it in place, so every byte that is not one of the
// values being set (comments, unknown sections and keys, blank lines, line ends, a BOM, the
// order of lines) stays exactly as it was.
//
// Parsing rules:
// - Lines end at LF; a CR before the LF belongs to the line end, and so does a CR that ends
//   the text. A UTF-8 BOM at the start of the text is skipped, so it does not hide the first
//   section.
// - Section and key names are matched without regard to ASCII letter case; spaces and tabs
//   around a name, and around a value, are not part of it.
// - Lines whose first non-blank character is ';' or '#' are comments; lines that are neither
//   a section nor hold an '=' are ignored, and so are keys before the first section.
// - Duplicate keys: the first occurrence in file order counts, also across repeated sections
//   of the same name; a write replaces that same occurrence and leaves the others alone.
class IniFile {
public:
    IniFile() = default;
    explicit IniFile(std::string text) : text_(std::move(text)) {}

    // The value of key in section without surrounding blanks; none when the section or the key
    // is absent. An empty value is present.
    std::optional<std::string_view> Value(std::string_view section, std::string_view key) const;

    // The value as an unsigned 16-bit integer (see ParseProfileInt); fallback when absent.
    std::uint16_t ReadInt(std::string_view section, std::string_view key,
                          std::uint16_t fallback) const;

    // Sets key in section to value. A present key keeps its line and the blanks around its
    // value; a missing key is added after the last key of the section's first occurrence; a
    // missing section is added at the end. Added lines use the text's own line end, and every
    // other key keeps its value. What is written reads back as given when no name or value
    // holds a CR or LF or begins or ends with a blank, the section holds no ']', and the key
    // holds no '=' and begins with none of '[', ';' and '#'.
    void SetValue(std::string_view section, std::string_view key, std::string_view value);

    const std::string& Text() const { return text_; }

private:
    struct Location;
    Location Locate(std::string_view section, std::string_view key) const;
    std::string LineEnd() const;

    std::string text_;
};

// Reads an integer the way profile readers always have: the value's leading decimal digits as
// an unsigned 16-bit number, and 0 when it does not begin with a digit (empty, a word, a
// negative number). A digit string beyond 65535 wraps: the result is the number's low 16 bits,
// the same bits a 16-bit reader accumulating digit by digit would hold.
std::uint16_t ParseProfileInt(std::string_view value);

}  // namespace zw
