// libFuzzer target for the settings file's reader and writer (IniFile). The input's first line
// names one change, "Section]Key=Value"; the rest of the input is the text of the file. The
// target reads the text with a plain model of the reading rules of ini_file.h, sets the value,
// and traps when a property that holds for every text is broken:
// - the reader finds what the model finds, for the changed key and the file's first keys;
// - the written text is the old one with only the writer's edit made, every other byte kept:
//   a present key's old value (the bytes between the blanks after its '=' and the blanks at
//   the end of its line) replaced by the new value; for a missing key in a present section,
//   a line end and "Key=Value" inserted where the content of the last key line of the
//   section's first occurrence (or of its section line) ends, before that line's own line
//   end; for a missing section, the old text whole, then a line end if it lacks a final LF,
//   then "[Section]" and "Key=Value", each followed by a line end. Each added line end is the
//   text's own (that of its first line), except that a CR ending the content before it is
//   followed by CR LF, and a CR ending the text by LF alone, so that no CR changes its role;
// - read back, the changed key holds the new value and every other key keeps its value.
// A change whose names the writer cannot hold (see IniFile::SetValue) is skipped.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/settings/ini_file.h"

namespace zw {
namespace {

constexpr std::string_view Bom = "\xEF\xBB\xBF";
constexpr std::size_t CheckedKeys = 16;  // keys in file order that the reader is checked on

void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "settings_fuzzer: %s\n", what);
    __builtin_trap();
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::string Lower(std::string_view s) {
    std::string lower(s);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

std::size_t Offset(std::string_view text, std::string_view part) {
    return static_cast<std::size_t>(part.data() - text.data());
}

struct Change {
    std::string_view Section;
    std::string_view Key;
    std::string_view Value;
};

// "Section]Key=Value", blanks around each part dropped; none for a change the writer's
// contract excludes: a line end in it, or a key that would start a section or a comment.
std::optional<Change> DecodeChange(std::string_view header) {
    const std::size_t close = header.find(']');
    const std::size_t eq = header.find('=', close == header.npos ? 0 : close);
    if (close == header.npos || eq == header.npos || header.find('\r') != header.npos) {
        return std::nullopt;
    }
    Change c{Trim(header.substr(0, close)), Trim(header.substr(close + 1, eq - close - 1)),
             Trim(header.substr(eq + 1))};
    if (!c.Key.empty() && (c.Key[0] == '[' || c.Key[0] == ';' || c.Key[0] == '#')) {
        return std::nullopt;
    }
    return c;
}

using Name = std::pair<std::string, std::string>;  // section and key, lower-cased

// What the reading rules find in a text, built line by line apart from the reader's code.
struct Model {
    std::map<Name, std::string_view> Values;      // each key's first value, in the text
    std::map<std::string, std::size_t> InsertAt;  // where a missing key of a section goes
    std::vector<std::pair<std::string_view, std::string_view>> FirstKeys;  // as spelt
};

// The content of the line that begins at start, without its line end (LF, CR LF, or a CR
// that ends the text); next becomes the beginning of the following line.
std::string_view Content(std::string_view text, std::size_t start, std::size_t& next) {
    const std::size_t lf = text.find('\n', start);
    next = lf == text.npos ? text.size() : lf + 1;
    std::string_view line = text.substr(start, (lf == text.npos ? text.size() : lf) - start);
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
}

std::optional<std::string_view> SectionOf(std::string_view line) {
    line = Trim(line);
    const std::size_t close = line.find(']');
    if (!line.starts_with('[') || close == line.npos) return std::nullopt;
    return Trim(line.substr(1, close - 1));
}

bool IsComment(std::string_view line) {
    line = Trim(line);
    return line.starts_with(';') || line.starts_with('#');
}

Model Read(std::string_view text) {
    Model model;
    std::optional<std::string_view> section;
    bool inFirst = false;  // inside the first occurrence of the current section's name
    std::size_t next = text.starts_with(Bom) ? Bom.size() : 0;
    while (next < text.size()) {
        const std::string_view line = Content(text, next, next);
        const std::size_t end = Offset(text, line) + line.size();
        if (auto name = SectionOf(line)) {
            section = name;
            inFirst = model.InsertAt.emplace(Lower(*name), end).second;
            continue;
        }
        const std::size_t eq = line.find('=');
        if (!section || IsComment(line) || eq == line.npos) continue;
        if (inFirst) model.InsertAt[Lower(*section)] = end;
        const std::string_view key = Trim(line.substr(0, eq));
        const bool first =
            model.Values.emplace(Name{Lower(*section), Lower(key)}, Trim(line.substr(eq + 1)))
                .second;
        if (first && model.FirstKeys.size() < CheckedKeys) {
            model.FirstKeys.emplace_back(*section, key);
        }
    }
    return model;
}

std::string LineEnd(std::string_view text) {
    const std::size_t lf = text.find('\n');
    return lf != text.npos && lf > 0 && text[lf - 1] == '\r' ? "\r\n" : "\n";
}

// The text as the writer must leave it: the old text with only the change's edit made.
std::string Edited(std::string_view text, const Model& model, const Change& c) {
    const Name name{Lower(c.Section), Lower(c.Key)};
    std::string out(text);
    if (auto value = model.Values.find(name); value != model.Values.end()) {
        return out.replace(Offset(text, value->second), value->second.size(), c.Value);
    }
    const std::string eol = LineEnd(text);
    const std::string line = std::string(c.Key) + "=" + std::string(c.Value);
    if (auto at = model.InsertAt.find(name.first); at != model.InsertAt.end()) {
        return out.insert(at->second, (text[at->second - 1] == '\r' ? "\r\n" : eol) + line);
    }
    if (!out.empty() && !out.ends_with('\n')) out += out.ends_with('\r') ? "\n" : eol;
    return out + "[" + std::string(c.Section) + "]" + eol + line + eol;
}

std::optional<std::string_view> ModelValue(const Model& model, std::string_view section,
                                           std::string_view key) {
    auto value = model.Values.find({Lower(section), Lower(key)});
    if (value == model.Values.end()) return std::nullopt;
    return value->second;
}

void CheckReader(const IniFile& ini, const Model& model, const Change& c) {
    Require(ini.Value(c.Section, c.Key) == ModelValue(model, c.Section, c.Key),
            "the reader and the model read the changed key differently");
    for (const auto& [section, key] : model.FirstKeys) {
        Require(ini.Value(section, key) == ModelValue(model, section, key),
                "the reader and the model read a key differently");
    }
}

// Every key's value after the write: the old ones, the changed key's set.
void CheckValues(const Model& before, const Model& after, const Change& c) {
    std::map<Name, std::string_view> expected = before.Values;
    expected[{Lower(c.Section), Lower(c.Key)}] = c.Value;
    Require(std::equal(after.Values.begin(), after.Values.end(), expected.begin(), expected.end()),
            "a value other than the changed one changed, or the new one reads back wrong");
}

void Run(std::string_view text, const Change& c) {
    IniFile ini{std::string(text)};
    const Model before = Read(text);
    CheckReader(ini, before, c);

    ini.SetValue(c.Section, c.Key, c.Value);
    Require(ini.Text() == Edited(text, before, c), "the write changed more than its edit");
    Require(ini.Value(c.Section, c.Key) == c.Value, "the new value does not read back");
    CheckValues(before, Read(ini.Text()), c);
}

}  // namespace
}  // namespace zw

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t lf = input.find('\n');
    const std::optional<zw::Change> change = zw::DecodeChange(input.substr(0, lf));
    if (change) zw::Run(lf == input.npos ? std::string_view() : input.substr(lf + 1), *change);
    return 0;
}
