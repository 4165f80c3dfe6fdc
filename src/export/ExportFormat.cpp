#include "export/ExportFormat.h"

#include <algorithm>

namespace vinta {

const TExportFormatRow& ExportFormatRow(TExportFormat format)
{
    return *std::find_if(kExportFormats.begin(), kExportFormats.end(),
                         [format](const TExportFormatRow& row) { return row.format == format; });
}

std::optional<TExportFormat> ExportFormatNamed(std::string_view commandLineName)
{
    for (const TExportFormatRow& row : kExportFormats)
        if (row.commandLineName == commandLineName)
            return row.format;
    return std::nullopt;
}

} // namespace vinta
