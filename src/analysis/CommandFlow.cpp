#include "analysis/CommandFlow.h"

#include "analysis/FileSearch.h"
#include "analysis/ReportAnalyzer.h"
#include "tables/DepartmentTotals.h"
#include "tables/FileList.h"

namespace vinta {

TCommandFlow::TCommandFlow(TRegionalSettings settings, const TClock& clock, std::string rootFolder)
    : settings_(std::move(settings)), clock_(clock), root_(std::move(rootFolder))
{
}

void TCommandFlow::SearchFiles(const std::string& folder, const TDateWindow& window, TFileList& files,
                               TDepartmentTotals& totals) const
{
    const TDataTable::TUpdate filesUpdate(files);
    const TDataTable::TUpdate totalsUpdate(totals);
    TFileSearch search(settings_, root_);
    search.SearchFiles(folder, files, totals, window);
}

void TCommandFlow::AnalyzeFiles(const TDateWindow& window, const TFileList& files,
                                TDepartmentTotals& totals, TFileSource& source) const
{
    const TDataTable::TUpdate totalsUpdate(totals);
    TReportAnalyzer analyzer(settings_.DateSeparator1250(), clock_.Now().year);
    analyzer.AnalyzeFiles(files, totals, window, source);
}

} // namespace vinta
