// vinta-report: the department turnover totals of an electronic-copy folder, for scripts.
#include "cli/ReportCommand.h"
#include "lib/TwVersion.h"
#include "platform/regional/SystemRegionalSettings.h"

#include <iostream>

int main(int argc, char** argv)
{
    std::ios::sync_with_stdio(false);
    const vinta::TSystemClock clock;
    // The version block that the build puts into this executable, as the desktop program's.
    const auto version = [] {
        vinta::TVersion read;
        read.Read("");
        return read.ProductVersion;
    };
    vinta::TReportCommand command(vinta::SystemRegionalSettings(), clock, version);
    return command.Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
