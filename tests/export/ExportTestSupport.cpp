#include "ExportTestSupport.h"

#include "support/Process.h"
#include "support/TestSettings.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamReader>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vinta::test {
namespace {

const std::string kNbsp = "\xC2\xA0";

// Prints the first sheet as JSON: every cell with its type, value, number format and boldness.
constexpr const char* kXlrdScript = R"PY(
import json, sys, xlrd
book = xlrd.open_workbook(sys.argv[1], formatting_info=True)
sheet = book.sheet_by_index(0)
rows = []
for r in range(sheet.nrows):
    row = []
    for c in range(sheet.ncols):
        cell = sheet.cell(r, c)
        xf = book.xf_list[cell.xf_index]
        row.append({"type": cell.ctype, "value": cell.value,
                    "format": book.format_map[xf.format_key].format_str,
                    "bold": bool(book.font_list[xf.font_index].bold)})
    rows.append(row)
widths = [sheet.colinfo_map[c].width if c in sheet.colinfo_map else -1 for c in range(sheet.ncols)]
print(json.dumps({"sheets": book.nsheets, "name": sheet.name, "rows": rows, "widths": widths}))
)PY";

std::string Utf8(const QString& text)
{
    return text.toStdString();
}

} // namespace

TShownTotals HostileShownTotals()
{
    const std::string pattern1250 = "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1 ";
    const std::string patternUtf8 = "Zażółć gęślą jaźń ";
    std::string long1250, longUtf8;
    for (int i = 0; i < 16; ++i) {
        long1250 += pattern1250;
        longUtf8 += patternUtf8;
    }
    long1250 += pattern1250.substr(0, 12);
    longUtf8 += "Zażółć gęślą";

    TShownTotals shown;
    shown.totals = std::make_unique<TDepartmentTotals>();
    TDepartmentTotals& totals = *shown.totals;
    const struct {
        std::string name1250;
        std::int64_t units;
    } records[] = {
        {"Pieczywo", 12345000},
        {"<b>&\"x\"</b>", -125000},
        {"Dzia\xB3 \xA3\xF3" "d\x9F", 71234},
        {"A\x01" "B\tC", 990000},
        {long1250, 1234567899999},
        {"Nabia\xB3", 0},
    };
    totals.ResizeRecords(static_cast<int>(std::size(records)));
    for (int r = 0; r < totals.CountRecords(); ++r) {
        totals.WriteCell(r, TDepartmentTotals::kName, records[r].name1250);
        totals.WriteCell(r, TDepartmentTotals::kTurnover, TAmount::FromTenThousandths(records[r].units));
    }
    shown.records = {4, 0, 3, 2, 1};
    shown.columns = {TDepartmentTotals::kTurnover, TDepartmentTotals::kName};
    shown.table = ShownRows(totals, shown.records, shown.columns, PolishCurrency());
    shown.header = {"Suma obrotów", "Dział"};
    shown.texts = {
        {"123" + kNbsp + "456" + kNbsp + "790,00 zł", longUtf8},
        {"1" + kNbsp + "234,50 zł", "Pieczywo"},
        {"99,00 zł", "A\x01" "B\tC"},
        {"7,12 zł", "Dział Łódź"},
        {"-12,50 zł", "<b>&\"x\"</b>"},
    };
    shown.amounts = {1234567899999, 12345000, 990000, 71234, -125000};
    return shown;
}

TExportTable EmptyTotals()
{
    const TDepartmentTotals totals;
    return ShownRows(totals, {}, {TDepartmentTotals::kName, TDepartmentTotals::kTurnover}, PolishCurrency());
}

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> FolderNames(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TReadTable ReadWorkbook(const std::string& path)
{
    TReadTable table;
    const std::string python = VINTA_XLRD_PYTHON;
    if (python.empty()) {
        table.error = "no python3 with xlrd (Debian python3-xlrd) was found when the build was configured";
        return table;
    }
    const TProcessResult run = RunProcess({python, "-c", kXlrdScript, path});
    if (run.status != 0) {
        table.error = "xlrd: " + run.err;
        return table;
    }
    const QJsonObject book = QJsonDocument::fromJson(QByteArray::fromStdString(run.out)).object();
    if (book.value("sheets").toInt() != 1)
        table.error = "sheets: " + std::to_string(book.value("sheets").toInt());
    table.sheetName = Utf8(book.value("name").toString());
    for (const QJsonValue row : book.value("rows").toArray()) {
        auto& cells = table.rows.emplace_back();
        for (const QJsonValue value : row.toArray()) {
            const QJsonObject cell = value.toObject();
            TReadCell read;
            read.number = cell.value("type").toInt() == 2; // XL_CELL_NUMBER
            if (read.number)
                read.value = cell.value("value").toDouble();
            else
                read.text = Utf8(cell.value("value").toString());
            read.format = Utf8(cell.value("format").toString());
            read.bold = cell.value("bold").toBool();
            cells.push_back(read);
        }
    }
    for (const QJsonValue width : book.value("widths").toArray())
        table.columnWidths.push_back(width.toInt());
    return table;
}

namespace {

// The rows of an XML text: each element named in rowNames starts a row, each element named in
// cellNames is a cell of the row last started.
TReadTable ReadRows(const QByteArray& xml, const QStringList& rowNames, const QStringList& cellNames,
                    bool webPage)
{
    TReadTable table;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        if (rowNames.contains(reader.name().toString())) {
            table.rows.emplace_back();
        } else if (cellNames.contains(reader.name().toString()) && !table.rows.empty()) {
            TReadCell cell;
            const QXmlStreamAttributes attributes = reader.attributes();
            if (webPage) {
                cell.number = attributes.value("class") == QStringLiteral("amount");
            } else if (attributes.hasAttribute("value")) {
                cell.number = true;
                cell.exact = attributes.value("value").toString().toStdString();
            } else if (attributes.hasAttribute("type")) {
                cell.number = attributes.value("type") == QStringLiteral("amount");
            }
            cell.text = reader.readElementText(QXmlStreamReader::IncludeChildElements).toStdString();
            table.rows.back().push_back(cell);
        }
    }
    if (reader.hasError())
        table.error = reader.errorString().toStdString();
    return table;
}

} // namespace

TReadTable ReadWebPage(const std::string& path)
{
    const TProcessResult run = RunProcess({VINTA_XMLLINT, "--html", "--xmlout", path});
    if (run.status != 0 || !run.err.empty()) {
        TReadTable table;
        table.error = "xmllint --html: " + run.err;
        return table;
    }
    return ReadRows(QByteArray::fromStdString(run.out), {"tr"}, {"th", "td"}, true);
}

TReadTable ReadXmlDocument(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        TReadTable table;
        table.error = "cannot open " + path;
        return table;
    }
    // The captions as the first row, then the rows.
    return ReadRows(file.readAll(), {"columns", "row"}, {"column", "cell"}, false);
}

std::pair<int, std::string> CheckWellFormed(const std::string& path)
{
    const TProcessResult run = RunProcess({VINTA_XMLLINT, "--noout", path});
    return {run.status, run.err};
}

} // namespace vinta::test
