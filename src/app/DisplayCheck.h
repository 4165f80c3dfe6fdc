#pragma once
// Whether the desktop program has a display to open its windows on, told before Qt starts: Qt's
// X11 platform ends the process with an abort when it finds none.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vinta {

// An environment variable's value, or null where it is not set.
using TEnvironmentLookup = std::function<const char*(const char* name)>;

// The one line that says what is missing and how to run the program instead; nullopt where
// DISPLAY or WAYLAND_DISPLAY names a display, or where Qt is told which platform to use
// (QT_QPA_PLATFORM, or "-platform NAME" among the arguments, as Qt reads them). An empty value
// counts as unset, as it does for Qt. args[0] names the program in the advice.
std::optional<std::string> MissingDisplayMessage(const std::vector<std::string>& args,
                                                 const TEnvironmentLookup& environment);

} // namespace vinta
