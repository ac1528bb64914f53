#pragma once

#include <string>
#include <string_view>

#include "engine/settings.h"
#include "ini_file.h"

namespace zw {

// The settings file "zwilin.ini" keeps the nine options between runs, in the sections "View",
// "Match Options" and "Match Params". Each value is stored with the width of its field:
// 16-bit fields as signed 16-bit decimals, the flags as bytes, TabSize as a signed byte, and
// MaxCompare as the look-ahead count the user sees (LookAheadCount), Anchored as 0 or 1.

// Sets all nine fields from the file at path; a missing key, or a missing or unreadable file,
// gives that key's default. Returns whether a settings file was read: anything at path that is
// not a readable regular file (a directory, say) counts as no file.
bool LoadSettings(Settings& settings, const std::string& path);

// Writes all nine values into the file at path, keeping everything else in it, and replaces
// the file safely (see ReplaceFile); a first save creates the missing directories on the way
// to it. Returns false when the file could not be written; the old file is then unchanged.
bool SaveSettings(const Settings& settings, const std::string& path);

// The file is written at exit only when the options were applied during the run or when there
// was no settings file at start-up, so that a first run creates it.
bool SettingsNeedSaving(bool settingsChanged, bool settingsFileExisted);

// The conversions between the record and the file's text, apart from the file itself.
void ReadSettings(const IniFile& ini, Settings& settings);
void WriteSettings(const Settings& settings, IniFile& ini);

}  // namespace zw
