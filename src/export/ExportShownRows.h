#pragma once
// The export of a view's rows to a file whose name is already settled (ExportToFile settles it).
#include "export/ExportFormat.h"

#include <string>

namespace vinta {

struct TExportTable;

// The file's bytes in the format.
std::string FormatExport(const TExportTable& table, TExportFormat format);

// Writes the table to fileName (the system's name bytes) in the format, as WriteWholeFile does.
// Raises EWriteError with the system's text where the file cannot be created or written, and
// EWorkbookRowLimit where a workbook cannot hold the rows.
void ExportShownRows(const TExportTable& table, TExportFormat format, const std::string& fileName);

} // namespace vinta
