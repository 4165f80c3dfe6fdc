#include "app/DisplayCheck.h"

namespace vinta {
namespace {

bool IsSet(const TEnvironmentLookup& environment, const char* name)
{
    const char* value = environment(name);
    return value && *value;
}

// Qt takes "-platform NAME" and "--platform NAME" from the command line before the environment.
bool NamesPlatform(const std::vector<std::string>& args)
{
    for (std::size_t i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == "-platform" || args[i] == "--platform")
            return true;
    }
    return false;
}

} // namespace

std::optional<std::string> MissingDisplayMessage(const std::vector<std::string>& args,
                                                 const TEnvironmentLookup& environment)
{
    if (IsSet(environment, "DISPLAY") || IsSet(environment, "WAYLAND_DISPLAY") ||
        IsSet(environment, "QT_QPA_PLATFORM") || NamesPlatform(args))
        return std::nullopt;
    const std::string program = args.empty() || args[0].empty() ? std::string("vinta") : args[0];
    return "vinta: no display to show the window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
           "run it under a virtual X server (xvfb-run " + program + ") or use the command line program vinta-report";
}

} // namespace vinta
