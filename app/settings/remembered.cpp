/*
 * Converts the list of recent comparisons and the frame's place between the Remembered record and
 * the "Recent Comparisons" and "Frame" sections of an IniFile, and loads and saves them through
 * the settings file. Pairs are kept under numbered keys OldN and NewN, for N from 1 to
 * MostRecentPairs, and frame values are kept as signed decimals. Writing sets these keys in place,
 * so the rest of the file keeps its bytes. SaveRemembered reads the existing file first, so a file
 * that is present but unreadable is never overwritten.
 */
#include "remembered.h"

#include <algorithm>
#include <charconv>

#include "file_access.h"

namespace zw {
namespace {

constexpr std::string_view kRecent = "Recent Comparisons";
constexpr std::string_view kFrame = "Frame";

// A path is stored only if it reads back unchanged: IniFile trims blanks around values and ends
// lines at CR or LF, and an empty value is read as no pair.
bool Storable(const std::string& path) {
    return !path.empty() && path.find_first_of("\r\n") == std::string::npos &&
           path.front() != ' ' && path.front() != '\t' && path.back() != ' ' && path.back() != '\t';
}

// Key("Old", 3) gives "Old3"; slots are numbered from 1.
std::string Key(const char* name, std::size_t number) { return name + std::to_string(number); }

// A signed decimal; fallback for anything else.
std::int32_t ReadSigned(const IniFile& ini, std::string_view key, std::int32_t fallback) {
    const std::optional<std::string_view> text = ini.Value(kFrame, key);
    if (!text) return fallback;
    std::int32_t value = fallback;
    // from_chars accepts a leading '-' but not '+' or blanks, and the value counts only if every
    // character was used, so "12px" or an out-of-range number gives fallback.
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    return error == std::errc() && end == text->data() + text->size() ? value : fallback;
}

}  // namespace

void AddRecentPair(std::vector<RecentPair>& recent, const RecentPair& pair) {
    if (!Storable(pair.OldPath) || !Storable(pair.NewPath)) return;
    // Every equal pair is removed before the new one is put first, so the list never holds a pair
    // twice; with ten pairs already there, the oldest is dropped.
    std::erase(recent, pair);
    recent.insert(recent.begin(), pair);
    if (recent.size() > MostRecentPairs) recent.resize(MostRecentPairs);
}

void ReadRemembered(const IniFile& ini, Remembered& remembered) {
    remembered.Recent.clear();
    for (std::size_t n = 1; n <= MostRecentPairs; ++n) {
        const auto oldPath = ini.Value(kRecent, Key("Old", n));
        const auto newPath = ini.Value(kRecent, Key("New", n));
        // A slot with a missing or empty path is skipped instead of ending the loop, so slots
        // after an emptied one are still read.
        if (!oldPath || !newPath || oldPath->empty() || newPath->empty()) continue;
        remembered.Recent.push_back({std::string(*oldPath), std::string(*newPath)});
    }
    FramePlace& frame = remembered.Frame;
    frame.Width = ReadSigned(ini, "Width", 0);
    frame.Height = ReadSigned(ini, "Height", 0);
    // Known needs a positive size, but X and Y may be negative and are read in any case.
    frame.Known = frame.Width > 0 && frame.Height > 0;
    frame.X = ReadSigned(ini, "X", 0);
    frame.Y = ReadSigned(ini, "Y", 0);
    frame.Maximised = ReadSigned(ini, "Maximized", 0) != 0;
}

// Slots beyond the list are emptied, so a shorter list reads back as it is.
void WriteRemembered(const Remembered& remembered, IniFile& ini) {
    for (std::size_t n = 1; n <= MostRecentPairs; ++n) {
        const bool used = n <= remembered.Recent.size();
        const bool present = ini.Value(kRecent, Key("Old", n)).has_value();
        // A slot beyond the list is written only if the file already has its Old key, to blank a
        // pair left by a longer list; otherwise no empty keys are added.
        if (!used && !present) continue;
        ini.SetValue(kRecent, Key("Old", n), used ? remembered.Recent[n - 1].OldPath : "");
        ini.SetValue(kRecent, Key("New", n), used ? remembered.Recent[n - 1].NewPath : "");
    }
    const FramePlace& frame = remembered.Frame;
    // An unknown place leaves any Frame keys in the file as they are.
    if (!frame.Known) return;
    ini.SetValue(kFrame, "X", std::to_string(frame.X));
    ini.SetValue(kFrame, "Y", std::to_string(frame.Y));
    ini.SetValue(kFrame, "Width", std::to_string(frame.Width));
    ini.SetValue(kFrame, "Height", std::to_string(frame.Height));
    ini.SetValue(kFrame, "Maximized", frame.Maximised ? "1" : "0");
}

Remembered LoadRemembered(const std::string& path) {
    std::string text;
    // The status is not checked: whatever text there is gets parsed, and absent keys give an empty
    // list and an unknown frame.
    ReadRegularFile(path, text);
    Remembered remembered;
    ReadRemembered(IniFile(std::move(text)), remembered);
    return remembered;
}

bool SaveRemembered(const Remembered& remembered, const std::string& path) {
    std::string text;
    const ReadStatus status = ReadRegularFile(path, text);
    // A file that is there but was not read, such as a directory or an unreadable file, must not
    // be replaced by these sections alone.
    if (status != ReadStatus::Read && status != ReadStatus::Missing) return false;
    if (status == ReadStatus::Missing && !MakeParentDirectories(path)) return false;
    IniFile ini(std::move(text));
    WriteRemembered(remembered, ini);
    return ReplaceFile(path, ini.Text());
}

}  // namespace zw
