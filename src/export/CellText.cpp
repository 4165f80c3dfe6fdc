#include "export/CellText.h"

#include "base/RegionalSettings.h"
#include "base/Text1250.h"
#include "base/Utf8.h"
#include "tables/DataTable.h"

namespace vinta {

std::string CellDisplayText(const TDataTable& table, int record, int column,
                            const TRegionalSettings& settings)
{
    const TColumnInfo& info = table.Column(column);
    if (info.type == TValueType::Amount)
        return FormatCurrency(table.ReadAmount(record, column), settings);
    const std::string_view text = table.ReadText(record, column);
    return info.source == TTextSource::FileSystem ? DecodeFileName(text) : DecodeWin1250(text);
}

std::string ColumnCaption(const TDataTable& table, int column)
{
    return table.Column(column).caption;
}

} // namespace vinta
