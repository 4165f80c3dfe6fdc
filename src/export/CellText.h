#pragma once
// The one way from a table cell to the text a user sees, shared by the grids, the text layouts,
// the command line and the export formats, so that no two of them can show a cell differently.
#include <string>

namespace vinta {

class TDataTable;
struct TRegionalSettings;

// The cell as UTF-8: Windows-1250 text decoded, a file-system name decoded as UTF-8 (a byte that
// is no part of a valid sequence shown as U+FFFD), an amount in the regional currency format.
// An unwritten cell shows as the empty text (an amount cell as zero).
std::string CellDisplayText(const TDataTable& table, int record, int column,
                            const TRegionalSettings& settings);

// The column's caption as a view's header shows it, UTF-8.
std::string ColumnCaption(const TDataTable& table, int column);

} // namespace vinta
