#include "export/HtmlWriter.h"

#include "export/ExportTable.h"
#include "export/ExportText.h"

#include <QString>

namespace vinta {
namespace {

std::string Escaped(const std::string& text)
{
    return QString::fromStdString(MarkupSafeText(text)).toHtmlEscaped().toStdString();
}

void AppendCell(std::string& page, const char* tag, bool amount, const std::string& text)
{
    page += amount ? std::string("<") + tag + " class=\"amount\">" : std::string("<") + tag + ">";
    page += Escaped(text);
    page += std::string("</") + tag + ">";
}

} // namespace

std::string FormatHtmlPage(const TExportTable& table)
{
    std::string page =
        "<!DOCTYPE html>\n"
        "<html lang=\"pl\">\n"
        "<head>\n"
        "<meta charset=\"utf-8\">\n"
        "<title>Eksport danych</title>\n"
        "<style>\n"
        "table { border-collapse: collapse; font-family: sans-serif; font-size: 10pt; }\n"
        "th, td { border: 1px solid #a0a0a0; padding: 2px 6px; white-space: pre; text-align: left; }\n"
        "th { background: #e8e8e8; }\n"
        "th.amount, td.amount { text-align: right; }\n"
        "</style>\n"
        "</head>\n"
        "<body>\n"
        "<table>\n"
        "<thead>\n"
        "<tr>";
    for (const TExportColumn& column : table.columns)
        AppendCell(page, "th", column.amount, column.caption);
    page += "</tr>\n</thead>\n<tbody>\n";
    for (const auto& row : table.rows) {
        page += "<tr>";
        for (std::size_t c = 0; c < row.size(); ++c)
            AppendCell(page, "td", c < table.columns.size() && table.columns[c].amount, row[c].text);
        page += "</tr>\n";
    }
    page += "</tbody>\n</table>\n</body>\n</html>\n";
    return page;
}

} // namespace vinta
