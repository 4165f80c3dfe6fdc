#include "export/ExportToFile.h"

#include "export/ExportFailure.h"
#include "export/ExportName.h"
#include "export/ExportShownRows.h"

#include <exception>

namespace vinta {

std::string ExportToFile(const TExportTable& table, const std::string& typedName, TExportFormat format)
{
    if (TrimNameBytes(typedName).empty())
        throw EExportFailure::NoFileName();
    const std::string name = SettledExportName(typedName, ExportFormatRow(format).appendedExtension);
    try {
        ExportShownRows(table, format, name);
    } catch (const EFailure& failure) {
        throw EExportFailure::NotWritten(name, failure.MessageBytes());
    } catch (const std::exception& failure) {
        throw EExportFailure::NotWritten(name, failure.what());
    }
    return name;
}

} // namespace vinta
