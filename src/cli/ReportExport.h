#pragma once
// vinta-report --export: the totals written with the export dialog's exporter and name rules.
#include "export/ExportShownRows.h"

#include <optional>
#include <string>
#include <string_view>

namespace vinta {

class TDepartmentTotals;
struct TRegionalSettings;

// The format named on the command line ("xls", "html", "xml", "txt"); nullopt for another name.
std::optional<TExportFormat> ExportFormatNamed(std::string_view name);

// Writes every department in record order under the name the dialog would settle for the typed
// one (trimmed, absolute, the format's extension where it has none). Returns nothing on success,
// otherwise the message the dialog would show, its lines broken by LF.
std::optional<std::string> ExportTotals(const TDepartmentTotals& totals, const TRegionalSettings& settings,
                                        const std::string& typedName, TExportFormat format);

} // namespace vinta
