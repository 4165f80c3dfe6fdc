#include "cli/ReportExport.h"

#include "tables/DepartmentTotals.h"

#include <numeric>
#include <vector>

namespace vinta {

TExportTable AllDepartments(const TDepartmentTotals& totals, const TRegionalSettings& settings)
{
    std::vector<int> records(static_cast<std::size_t>(totals.CountRecords()));
    std::iota(records.begin(), records.end(), 0);
    return ShownRows(totals, records, {TDepartmentTotals::kName, TDepartmentTotals::kTurnover}, settings);
}

} // namespace vinta
