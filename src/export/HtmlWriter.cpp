#include "export/HtmlWriter.h"

#include "export/ExportTable.h"
#include "export/ExportText.h"
#include "export/XlsWriter.h"

#include <QString>

namespace vinta {
namespace {

std::string Escaped(const std::string& text)
{
    return QString::fromStdString(MarkupSafeText(text)).toHtmlEscaped().toStdString();
}

// What a spreadsheet that opens the page takes a cell for, in attributes that a browser passes
// over. LibreOffice reads sdval and sdnum ("language of the value;language of the format;
// format"): the value in the notation of 1033 (en-US), the format in that notation turned into
// the user's own, "@" for text. Excel reads x:str (the cell is text) and x:num (its number).
// A text cell is text whatever it looks like: "=1+1", "+1", "0012" and "1e5" stay as they are.
std::string TextCellAttributes()
{
    return " sdnum=\"1033;0;@\" x:str";
}

// An amount cell gets its exact number, not its display text for a spreadsheet to read by its
// own locale. LibreOffice keeps only number formats of its own, so the format is the digits
// alone (#,##0.00), which it shows with the user's separators.
std::string AmountCellAttributes(const TExportCell& cell, const std::string& digitsFormat)
{
    const std::string value = cell.amount.ToExactText();
    return " class=\"amount\" sdval=\"" + value + "\" sdnum=\"1033;0;" + Escaped(digitsFormat) + "\" x:num=\"" +
           value + "\"";
}

void AppendCell(std::string& page, const char* tag, const std::string& attributes, const std::string& text)
{
    page += std::string("<") + tag + attributes + ">";
    page += Escaped(text);
    page += std::string("</") + tag + ">";
}

} // namespace

std::string FormatHtmlPage(const TExportTable& table)
{
    std::string page =
        "<!DOCTYPE html>\n"
        "<html lang=\"pl\" xmlns:x=\"urn:schemas-microsoft-com:office:excel\">\n"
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
        AppendCell(page, "th", (column.amount ? " class=\"amount\"" : "") + TextCellAttributes(), column.caption);
    page += "</tr>\n</thead>\n<tbody>\n";
    const std::string digitsFormat = AmountDigitsFormat(table.settings);
    for (const auto& row : table.rows) {
        page += "<tr>";
        for (std::size_t c = 0; c < row.size(); ++c) {
            const bool amount = c < table.columns.size() && table.columns[c].amount;
            AppendCell(page, "td", amount ? AmountCellAttributes(row[c], digitsFormat) : TextCellAttributes(),
                       row[c].text);
        }
        page += "</tr>\n";
    }
    page += "</tbody>\n</table>\n</body>\n</html>\n";
    return page;
}

} // namespace vinta
