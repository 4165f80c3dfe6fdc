#include "export/ExportToFile.h"

#include "export/ExportFailure.h"
#include "export/ExportName.h"
#include "export/ExportShownRows.h"

#include <QFile>

#include <exception>

namespace vinta {

std::string ExportToFile(const TExportTable& table, const std::string& typedName, TExportFormat format)
{
    const QString typed = TrimName(QFile::decodeName(QByteArray::fromStdString(typedName)));
    if (typed.isEmpty())
        throw EExportFailure::NoFileName();
    const QString name = SettledExportName(typed, QString::fromUtf8(ExportFormatRow(format).appendedExtension));
    const std::string fileName = QFile::encodeName(name).toStdString();
    try {
        ExportShownRows(table, format, fileName);
    } catch (const std::exception& failure) {
        throw EExportFailure::NotWritten(name.toStdString(), failure.what());
    }
    return fileName;
}

} // namespace vinta
