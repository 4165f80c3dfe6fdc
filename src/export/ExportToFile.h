#pragma once
// The one export to a file that the user names, shared by the export dialog and the command line.
#include "export/ExportFormat.h"

#include <string>

namespace vinta {

struct TExportTable;

// Writes the table in the format under the name settled from the typed one: blanks and control
// characters trimmed from both ends, made absolute against the current directory, and given the
// format's extension where it has none. The typed name and the result are the system's name
// bytes, written as given whether they are UTF-8 or not; returns the name written. Raises
// EExportFailure with the message the user sees: NoFileName where nothing is left once trimmed,
// NotWritten with the writer's own message where the file cannot be written.
std::string ExportToFile(const TExportTable& table, const std::string& typedName, TExportFormat format);

} // namespace vinta
