#include "export/ExportTable.h"

#include "export/CellText.h"
#include "tables/DataTable.h"

namespace vinta {

TExportTable ShownRows(const TDataTable& table, const std::vector<int>& records,
                       const std::vector<int>& columns, const TRegionalSettings& settings)
{
    TExportTable shown;
    shown.settings = settings;
    shown.columns.reserve(columns.size());
    for (const int column : columns)
        shown.columns.push_back({ColumnCaption(table, column),
                                 table.Column(column).type == TValueType::Amount});
    shown.rows.reserve(records.size());
    for (const int record : records) {
        std::vector<TExportCell>& row = shown.rows.emplace_back();
        row.reserve(columns.size());
        for (std::size_t c = 0; c < columns.size(); ++c) {
            TExportCell cell{CellDisplayText(table, record, columns[c], settings), TAmount()};
            if (shown.columns[c].amount)
                cell.amount = table.ReadAmount(record, columns[c]);
            row.push_back(std::move(cell));
        }
    }
    return shown;
}

} // namespace vinta
