#include "export/ExportShownRows.h"

#include "export/ExportTable.h"
#include "export/FileWriter.h"
#include "export/HtmlWriter.h"
#include "export/TextWriter.h"
#include "export/XlsWriter.h"
#include "export/XmlWriter.h"

namespace vinta {

std::string FormatExport(const TExportTable& table, TExportFormat format)
{
    switch (format) {
    case TExportFormat::Excel: return FormatXlsWorkbook(table);
    case TExportFormat::Html: return FormatHtmlPage(table);
    case TExportFormat::Xml: return FormatXmlDocument(table);
    case TExportFormat::Text: return FormatTextFile(table);
    }
    return {};
}

void ExportShownRows(const TExportTable& table, TExportFormat format, const std::string& fileName)
{
    WriteWholeFile(fileName, FormatExport(table, format));
}

} // namespace vinta
