/*
 * Decides where the settings file lives: beside the program first, then in the user's
 * configuration directory. The environment values and file-system checks come from a
 * SettingsLookup. The default checks use the process environment, lstat and faccessat, and tests
 * can supply their own.
 */
#include "settings_locator.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace zw {

namespace {

constexpr std::string_view kSettingsFileName = "zwilin.ini";
constexpr std::string_view kSettingsFolder = "zwilline";

// directory/name, with one '/' between them; an empty directory stays the current one.
std::string Join(std::string directory, std::string_view name) {
    // Join("/opt/zw", "a") and Join("/opt/zw/", "a") both give "/opt/zw/a", and Join("", "a")
    // gives "a".
    if (!directory.empty() && directory.back() != '/') directory += '/';
    return directory.append(name);
}

// The base directory for the user's configuration files, or empty when there is none.
std::string ConfigDirectory(const SettingsLookup& lookup) {
    // An XDG_CONFIG_HOME that is empty or relative is ignored, and HOME is used instead.
    if (lookup.ConfigHome.starts_with('/')) return lookup.ConfigHome;
    if (lookup.Home.empty()) return {};
    return Join(lookup.Home, ".config");
}

}  // namespace

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

bool EntryExists(const std::string& path) {
    struct stat info;
    // lstat does not follow a final symbolic link, so a broken link counts as present.
    return ::lstat(path.c_str(), &info) == 0;
}

bool DirectoryWritable(const std::string& directory) {
    const char* path = directory.empty() ? "." : directory.c_str();
    // AT_EACCESS checks with the effective IDs; creating a file needs both write and search
    // permission on the directory.
    return ::faccessat(AT_FDCWD, path, W_OK | X_OK, AT_EACCESS) == 0;
}

std::string ProgramDirectory(std::string_view programFile) {
    std::size_t slash = programFile.rfind('/');
    return slash == std::string_view::npos ? std::string()
                                           : std::string(programFile.substr(0, slash + 1));
}

std::string LocateSettingsFile(const SettingsLookup& lookup) {
    std::string beside = Join(lookup.ProgramDirectory, kSettingsFileName);
    // An existing file beside the program is used even when its directory is not writable.
    if (lookup.Exists(beside) || lookup.Writable(lookup.ProgramDirectory)) return beside;
    const std::string config = ConfigDirectory(lookup);
    if (config.empty()) return beside;
    return Join(Join(config, kSettingsFolder), kSettingsFileName);
}

}  // namespace zw
