#include "settings_locator.h"

namespace zw {

namespace {

constexpr std::string_view kSettingsFileName = "zwilin.ini";

}  // namespace

std::string ProgramDirectory(std::string_view programFile) {
    std::size_t slash = programFile.rfind('/');
    return slash == std::string_view::npos ? std::string()
                                           : std::string(programFile.substr(0, slash + 1));
}

std::string LocateSettingsFile(const SettingsLookup& lookup) {
    std::string path = lookup.ProgramDirectory;
    if (!path.empty() && path.back() != '/') path += '/';
    return path.append(kSettingsFileName);
}

}  // namespace zw
