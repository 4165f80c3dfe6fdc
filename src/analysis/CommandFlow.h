#pragma once
// The core work of the search and analysis commands, one piece of code for the main window and
// the command line, so that the two cannot drift apart.
#include "base/Clock.h"
#include "base/DateWindow.h"
#include "base/RegionalSettings.h"

#include <string>

namespace vinta {

class TDepartmentTotals;
class TFileList;
class TFileSource;

class TCommandFlow {
public:
    // The settings give the separators of the write times and of the report dates; the clock
    // gives the year that completes a report date written without one. rootFolder: where a
    // search of the empty folder starts, the folder that stands for the current drive's root
    // ("/", the root of the file system, for the program).
    TCommandFlow(TRegionalSettings settings, const TClock& clock, std::string rootFolder);

    // Empties the file list and the totals, then lists the files of the folder tree written in
    // the window. A view of either table hears of it as one reset at the end, also on failure.
    void SearchFiles(const std::string& folder, const TDateWindow& window, TFileList& files,
                     TDepartmentTotals& totals) const;

    // Empties the totals, then adds up the reports dated in the window of every listed file,
    // its bytes taken from the source (TFilesInTurn reads them one after another). A failure
    // ends the run; the totals keep what was added before it.
    void AnalyzeFiles(const TDateWindow& window, const TFileList& files, TDepartmentTotals& totals,
                      TFileSource& source) const;

    const TRegionalSettings& Settings() const { return settings_; }

private:
    TRegionalSettings settings_;
    const TClock& clock_;
    std::string root_;
};

} // namespace vinta
