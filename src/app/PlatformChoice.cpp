#include "app/PlatformChoice.h"

namespace vinta {

std::optional<std::string> PreferredPlatform(const std::vector<std::string>& args, const TEnvironmentLookup& environment)
{
    if (PlatformNamed(args, environment))
        return std::nullopt;
    const auto isSet = [&](const char* name) {
        const char* value = environment(name);
        return value && *value;
    };
    if (isSet("DISPLAY"))
        return "xcb;wayland";
    if (isSet("WAYLAND_DISPLAY"))
        return "wayland";
    return std::nullopt;
}

std::vector<std::string> WithPreferredPlatform(const std::vector<std::string>& args, const TEnvironmentLookup& environment)
{
    const auto platform = PreferredPlatform(args, environment);
    if (!platform || args.empty())
        return args;
    std::vector<std::string> chosen{args.front(), "-platform", *platform};
    chosen.insert(chosen.end(), args.begin() + 1, args.end());
    return chosen;
}

} // namespace vinta
