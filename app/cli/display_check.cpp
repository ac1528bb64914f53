#include "app/cli/display_check.h"

#include <string_view>

namespace zw {
namespace {

bool IsSet(const char* value) { return value != nullptr && *value != '\0'; }

// Whether the plugin named by one entry of QT_QPA_PLATFORM ("name" or "name:options") can
// start.
bool PluginCanStart(std::string_view entry, const EnvironmentLookup& environment) {
    const std::string_view name = entry.substr(0, entry.find(':'));
    if (name.starts_with("xcb")) return IsSet(environment("DISPLAY"));
    if (name.starts_with("wayland")) return IsSet(environment("WAYLAND_DISPLAY"));
    return !name.empty();
}

}  // namespace

bool DisplayAvailable(const EnvironmentLookup& environment) {
    const char* platform = environment("QT_QPA_PLATFORM");
    // Qt tries the entries of a list separated by ';' in turn.
    std::string_view entries = IsSet(platform) ? platform : "xcb;wayland";
    for (;;) {
        const std::size_t end = entries.find(';');
        if (PluginCanStart(entries.substr(0, end), environment)) return true;
        if (end == std::string_view::npos) return false;
        entries.remove_prefix(end + 1);
    }
}

}  // namespace zw
