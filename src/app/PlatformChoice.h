#pragma once
// Which of Qt's platforms the desktop program runs on, told before Qt starts. X11 wherever the
// session offers an X server, in a Wayland session too through XWayland: there the splash is
// centred and stays on top and each window opens where it is placed, which a Wayland client may
// not ask for. Wayland itself only where no X server is offered.
#include "app/DisplayCheck.h"

#include <optional>
#include <string>
#include <vector>

namespace vinta {

// The platform list for Qt's "-platform" argument: "xcb;wayland" where DISPLAY is set (Qt
// tries X11 first and falls back to Wayland when that X server cannot be reached), "wayland"
// where only WAYLAND_DISPLAY is; nullopt where the user named a platform or neither is set.
std::optional<std::string> PreferredPlatform(const std::vector<std::string>& args, const TEnvironmentLookup& environment);

// The arguments with the preferred platform put in front of the user's, for QApplication.
std::vector<std::string> WithPreferredPlatform(const std::vector<std::string>& args, const TEnvironmentLookup& environment);

} // namespace vinta
