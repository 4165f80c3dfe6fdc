// Which platform the desktop program asks Qt for: X11 wherever an X server is offered, Wayland
// only without one, and whatever the user named left as it is.
#include "app/PlatformChoice.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace vinta;

namespace {

using TEnvironment = std::map<std::string, std::string>;

TEnvironmentLookup Lookup(const TEnvironment& environment)
{
    return [&environment](const char* name) -> const char* {
        const auto found = environment.find(name);
        return found == environment.end() ? nullptr : found->second.c_str();
    };
}

struct TCase {
    const char* what;
    TEnvironment environment;
    std::vector<std::string> args;
    std::vector<std::string> qtArgs;
};

const TCase kCases[] = {
    {"an X session", {{"DISPLAY", ":0"}, {"XDG_SESSION_TYPE", "x11"}}, {"vinta"}, {"vinta", "-platform", "xcb;wayland"}},
    {"a Wayland session with XWayland",
     {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_SESSION_TYPE", "wayland"}},
     {"vinta", "--reverse"},
     {"vinta", "-platform", "xcb;wayland", "--reverse"}},
    {"a Wayland session without X", {{"WAYLAND_DISPLAY", "wayland-0"}, {"XDG_SESSION_TYPE", "wayland"}}, {"vinta"},
     {"vinta", "-platform", "wayland"}},
    {"an empty DISPLAY beside Wayland", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", "wayland-0"}}, {"vinta"},
     {"vinta", "-platform", "wayland"}},
    {"the user's QT_QPA_PLATFORM", {{"DISPLAY", ":0"}, {"WAYLAND_DISPLAY", "wayland-0"}, {"QT_QPA_PLATFORM", "wayland"}},
     {"vinta"}, {"vinta"}},
    {"the user's -platform", {{"DISPLAY", ":0"}}, {"vinta", "-platform", "offscreen"}, {"vinta", "-platform", "offscreen"}},
    {"the user's --platform", {{"WAYLAND_DISPLAY", "wayland-0"}}, {"vinta", "--platform", "xcb"},
     {"vinta", "--platform", "xcb"}},
    {"no display at all", {}, {"vinta"}, {"vinta"}},
};

} // namespace

TEST(PlatformChoice, X11WhereOfferedWaylandWithoutItTheUsersChoiceKept)
{
    for (const TCase& c : kCases)
        EXPECT_EQ(WithPreferredPlatform(c.args, Lookup(c.environment)), c.qtArgs) << c.what;
}

