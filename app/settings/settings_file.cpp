/*
 * Converts the nine options between the Settings record and the "View", "Match Options" and "Match
 * Params" sections of an IniFile, and loads and saves them through the settings file. Reading
 * takes each value as ParseProfileInt gives it and narrows it to the width of its field. Writing
 * stores each value as a decimal of that width, in place, so other sections and keys keep their
 * bytes. Saving reads the existing file first, so that everything else in it survives.
 */
#include "settings_file.h"

#include <algorithm>
#include <cstdint>

#include "file_access.h"

namespace zw {

namespace {

constexpr std::string_view kView = "View";
constexpr std::string_view kMatchOptions = "Match Options";
constexpr std::string_view kMatchParams = "Match Params";

// Keeps the low 8 bits: 256 reads as 0 and 257 as 1.
std::uint8_t LowByte(std::uint16_t value) { return static_cast<std::uint8_t>(value & 0xFF); }

// Takes the low 16 bits as signed: 40000 becomes -25536 and 65535 becomes -1.
std::int16_t Low16Signed(std::int32_t value) { return static_cast<std::int16_t>(value & 0xFFFF); }

}  // namespace

void ReadSettings(const IniFile& ini, Settings& settings) {
    // ReadInt gives 0 to 65535, and the cast to the signed 16-bit field turns 65535 into -1.
    settings.Composite = static_cast<std::int16_t>(ini.ReadInt(kView, "Composite", 0));
    settings.FullList = LowByte(ini.ReadInt(kView, "FullList", 1));
    settings.BoldForAdd = static_cast<std::int16_t>(ini.ReadInt(kView, "BoldForAdd", 0));
    settings.IgnoreCase = LowByte(ini.ReadInt(kMatchOptions, "IgnoreCase", 0));
    settings.IgnoreWSpace = LowByte(ini.ReadInt(kMatchOptions, "IgnoreWSpace", 0));
    // The low byte is taken as signed, so 200 reads as -56.
    settings.TabSize = static_cast<std::int8_t>(LowByte(ini.ReadInt(kMatchOptions, "TabSize", 8)));
    settings.MinSync = ini.ReadInt(kMatchParams, "MinSync", 4);
    // The file holds the count; a count of 0 is taken as 1, the narrowest look-ahead.
    std::uint16_t count = ini.ReadInt(kMatchParams, "MaxCompare", 150);
    SetLookAheadCount(settings, std::max<std::uint16_t>(count, 1));
    // The low byte decides, so 256 reads as 0 and 3 as 1.
    settings.Anchored = LowByte(ini.ReadInt(kMatchParams, "Anchored", 0)) != 0 ? 1 : 0;
}

void WriteSettings(const Settings& settings, IniFile& ini) {
    ini.SetValue(kView, "Composite", std::to_string(settings.Composite));
    ini.SetValue(kView, "FullList", std::to_string(settings.FullList));
    ini.SetValue(kView, "BoldForAdd", std::to_string(settings.BoldForAdd));
    ini.SetValue(kMatchOptions, "IgnoreCase", std::to_string(settings.IgnoreCase));
    ini.SetValue(kMatchOptions, "IgnoreWSpace", std::to_string(settings.IgnoreWSpace));
    ini.SetValue(kMatchOptions, "TabSize", std::to_string(settings.TabSize));
    ini.SetValue(kMatchParams, "MinSync", std::to_string(Low16Signed(settings.MinSync)));
    ini.SetValue(kMatchParams, "MaxCompare",
                 std::to_string(Low16Signed(LookAheadCount(settings) & 0xFFFF)));
    ini.SetValue(kMatchParams, "Anchored", settings.Anchored != 0 ? "1" : "0");
}

bool LoadSettings(Settings& settings, const std::string& path) {
    std::string text;
    // This is true only for ReadStatus::Read; with any other status every field still gets its
    // default from the empty text.
    bool read = ReadRegularFile(path, text) == ReadStatus::Read;
    ReadSettings(IniFile(std::move(text)), settings);
    return read;
}

bool SaveSettings(const Settings& settings, const std::string& path) {
    std::string text;
    ReadStatus status = ReadRegularFile(path, text);
    // A file that exists but cannot be read must not be replaced by the nine keys alone.
    if (status != ReadStatus::Read && status != ReadStatus::Missing) return false;
    // Only a missing file gets its directories made.
    if (status == ReadStatus::Missing && !MakeParentDirectories(path)) return false;
    IniFile ini(std::move(text));
    WriteSettings(settings, ini);
    return ReplaceFile(path, ini.Text());
}

bool SettingsNeedSaving(bool settingsChanged, bool settingsFileExisted) {
    return settingsChanged || !settingsFileExisted;
}

}  // namespace zw
