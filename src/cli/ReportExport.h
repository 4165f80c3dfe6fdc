#pragma once
// The department totals as vinta-report writes them, in its aligned table and with --export.
#include "export/ExportTable.h"

namespace vinta {

class TDepartmentTotals;

// Every department in record order, name and total, as the window's grid shows them unsorted.
TExportTable AllDepartments(const TDepartmentTotals& totals, const TRegionalSettings& settings);

} // namespace vinta
