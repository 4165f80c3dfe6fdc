#pragma once
// What a view shows, taken once for the export writers: the shown columns in their shown order
// with their captions, and the shown rows in their shown order with each cell's displayed text.
// The dialog and the command line both go through this value, so they write the same bytes.
#include "base/Amount.h"
#include "base/RegionalSettings.h"

#include <string>
#include <vector>

namespace vinta {

class TDataTable;

struct TExportColumn {
    std::string caption; // UTF-8, as the header shows it
    bool amount = false; // an amount column: its cells carry their amounts besides their texts
};

struct TExportCell {
    std::string text; // UTF-8, as the grid displays the cell
    TAmount amount;   // the cell's amount; meaningful in an amount column only
};

struct TExportTable {
    std::vector<TExportColumn> columns;
    std::vector<std::vector<TExportCell>> rows; // each row holds one cell per column
    // The settings the texts were made with; the workbook builds its currency format from them.
    TRegionalSettings settings;
};

// The records in the order shown (a sorted or filtered view passes its own order) and the
// columns in the order shown, hidden ones left out. Texts come from the one cell-to-text rule.
TExportTable ShownRows(const TDataTable& table, const std::vector<int>& records,
                       const std::vector<int>& columns, const TRegionalSettings& settings);

} // namespace vinta
