#pragma once
// vinta-report: the search and the analysis from the command line, for scripts and batch work.
#include "base/Clock.h"
#include "base/RegionalSettings.h"

#include <ostream>
#include <string>
#include <vector>

namespace vinta {

class TReportCommand {
public:
    TReportCommand(TRegionalSettings settings, const TClock& clock);

    // Runs with the arguments after the program name; returns the exit status: 0 done,
    // 1 the search or the analysis failed, 2 bad usage.
    int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

    static const char* Usage();

private:
    TRegionalSettings settings_;
    const TClock& clock_;
};

// A text for the terminal, written on one line and unable to steer it: TAB, CR, LF and the
// backslash become \t, \r, \n and \\, every other control character \xHH (C0 and DEL) or
// \u00HH (C1, U+0080 to U+009F). For --tsv, --list and the failure message.
std::string EscapeField(std::string_view utf8);
// As EscapeField, but a TAB stays as it is: for the cells of the aligned table.
std::string EscapeTableText(std::string_view utf8);

} // namespace vinta
