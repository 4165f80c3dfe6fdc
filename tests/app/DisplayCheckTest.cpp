// Whether the desktop program starts: it refuses only where Qt would find no display to use.
#include "app/DisplayCheck.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace vinta;

namespace {

struct TCase {
    const char* what;
    std::map<std::string, std::string> environment;
    std::vector<std::string> args;
    bool starts;
};

const TCase kCases[] = {
    {"an X display", {{"DISPLAY", ":0"}}, {"vinta"}, true},
    {"a Wayland session without X", {{"WAYLAND_DISPLAY", "wayland-0"}}, {"vinta"}, true},
    {"a platform named by the environment", {{"QT_QPA_PLATFORM", "offscreen"}}, {"vinta"}, true},
    {"a platform named by the arguments", {}, {"vinta", "-platform", "offscreen"}, true},
    {"a platform named by the arguments, GNU style", {}, {"vinta", "--platform", "vnc"}, true},
    {"nothing", {}, {"vinta"}, false},
    {"empty values", {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"QT_QPA_PLATFORM", ""}}, {"vinta"}, false},
    {"-platform without a name", {}, {"vinta", "-platform"}, false},
    {"-platform as the program's name", {}, {"-platform", "offscreen"}, false},
    {"other variables only", {{"XDG_SESSION_TYPE", "x11"}, {"TERM", "xterm"}}, {"vinta"}, false},
};

} // namespace

TEST(DisplayCheck, RefusesOnlyWhereQtWouldFindNoDisplay)
{
    for (const TCase& c : kCases) {
        const auto message = MissingDisplayMessage(c.args, [&](const char* name) -> const char* {
            const auto found = c.environment.find(name);
            return found == c.environment.end() ? nullptr : found->second.c_str();
        });
        EXPECT_EQ(!message.has_value(), c.starts) << c.what;
    }
}

TEST(DisplayCheck, TheMessageIsOneLineThatShowsHowToRunTheProgram)
{
    const auto lookupNothing = [](const char*) -> const char* { return nullptr; };
    EXPECT_EQ(MissingDisplayMessage({"build/src/app/vinta"}, lookupNothing),
              "vinta: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); run it "
              "under a virtual X server (xvfb-run build/src/app/vinta) or use the command line program vinta-report");
    EXPECT_EQ(MissingDisplayMessage({}, lookupNothing)->find("(xvfb-run vinta)") != std::string::npos, true);
}
