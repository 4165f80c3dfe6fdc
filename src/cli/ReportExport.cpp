#include "cli/ReportExport.h"

#include "export/ExportName.h"
#include "export/ExportTable.h"
#include "tables/DepartmentTotals.h"

#include <QFile>

#include <exception>
#include <numeric>
#include <vector>

namespace vinta {
std::optional<TExportFormat> ExportFormatNamed(std::string_view name)
{
    if (name == "xls")
        return TExportFormat::Excel;
    if (name == "html")
        return TExportFormat::Html;
    if (name == "xml")
        return TExportFormat::Xml;
    if (name == "txt")
        return TExportFormat::Text;
    return std::nullopt;
}

std::optional<std::string> ExportTotals(const TDepartmentTotals& totals, const TRegionalSettings& settings,
                                        const std::string& typedName, TExportFormat format)
{
    const QString typed = TrimName(QFile::decodeName(QByteArray::fromStdString(typedName)));
    if (typed.isEmpty())
        return std::string("Brak nazwy pliku wyjściowego");
    const QString name = SettledExportName(typed, AppendedExtension(format));
    std::vector<int> records(static_cast<std::size_t>(totals.CountRecords()));
    std::iota(records.begin(), records.end(), 0);
    try {
        ExportShownRows(ShownRows(totals, records, {TDepartmentTotals::kName, TDepartmentTotals::kTurnover}, settings),
                        format, QFile::encodeName(name).toStdString());
    } catch (const std::exception& failure) {
        return "Niepowodzenie eksportu danych do pliku <" + name.toStdString() + ">\n" + failure.what();
    }
    return std::nullopt;
}

} // namespace vinta
