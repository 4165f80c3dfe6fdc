#pragma once
// The rules that settle an export file's name, shared by the export dialog and the command line.
#include "base/DateWindow.h"

#include <QString>

namespace vinta {

struct TRegionalSettings;

// The name proposed for the totals of a date window: "Obroty działów (", the begin date, " - ",
// the end date, ")", each date as "yyyy/mm/dd" with the regional date separator in place of
// "/". An empty date (below the first day of year 1) shows as zeros.
QString ProposedExportName(const TDateWindow& window, const TRegionalSettings& settings);

// Blanks and control characters (every character up to U+0020) removed from both ends.
QString TrimName(const QString& name);

// The absolute form of a name: a relative name resolved against the current directory, "."
// and ".." parts resolved.
QString AbsoluteName(const QString& name);

// Whether the name has an extension: its last "." stands after its last "/" (the text from
// that "." on is the extension, even when it is the "." alone).
bool HasExtension(const QString& name);

// The name the export writes: trimmed, made absolute, and given the extension (".xls") where it
// has none. The trimmed name must not be empty.
QString SettledExportName(const QString& typed, const QString& extension);

} // namespace vinta
