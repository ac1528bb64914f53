#pragma once

#include <functional>

namespace zw {

// Looks up an environment variable: its value, or nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char* name)>;

// True when a Qt platform plugin that QT_QPA_PLATFORM allows can find what it needs: xcb
// needs DISPLAY and wayland WAYLAND_DISPLAY, and when QT_QPA_PLATFORM is unset or empty Qt
// tries those two. Any other plugin (offscreen, say) is taken to need no display. Checked
// before QApplication exists, because Qt aborts when no plugin starts.
bool DisplayAvailable(const EnvironmentLookup& environment);

}  // namespace zw
