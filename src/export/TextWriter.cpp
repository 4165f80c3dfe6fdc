#include "export/TextWriter.h"

#include "export/AlignedText.h"
#include "export/ExportTable.h"

namespace vinta {

std::string FormatAlignedTable(const TExportTable& table, std::string_view lineEnd)
{
    TTextRows rows;
    rows.reserve(table.rows.size() + 1);
    std::vector<std::string>& header = rows.emplace_back();
    for (const TExportColumn& column : table.columns)
        header.push_back(column.caption);
    for (const auto& row : table.rows) {
        std::vector<std::string>& texts = rows.emplace_back();
        for (const TExportCell& cell : row)
            texts.push_back(cell.text);
    }
    return FormatAlignedText(rows, lineEnd);
}

std::string FormatTextFile(const TExportTable& table)
{
    return FormatAlignedTable(table, "\r\n");
}

} // namespace vinta
