#pragma once
// vinta-report: the search and the analysis from the command line, for scripts and batch work.
#include "base/Clock.h"
#include "base/RegionalSettings.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace vinta {

// The program's version as its version block gives it ("1.00.1"); raises EFailure where the
// block cannot be read.
using TProgramVersion = std::function<std::string()>;

class TReportCommand {
public:
    TReportCommand(TRegionalSettings settings, const TClock& clock, TProgramVersion version);

    // Runs with the arguments after the program name; returns the exit status: 0 done,
    // 1 the search, the analysis or the export failed, 2 bad usage.
    int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

    static const char* Usage();

private:
    TRegionalSettings settings_;
    const TClock& clock_;
    TProgramVersion version_;
};

} // namespace vinta
