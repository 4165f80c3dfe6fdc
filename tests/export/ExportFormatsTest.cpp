// The four formats written through the one export and read back by independent readers, with
// rows sorted and filtered, the columns swapped and hostile department names.
#include "ExportTestSupport.h"
#include "export/ExportShownRows.h"
#include "support/TempDir.h"
#include "support/TestSettings.h"

#include <QString>
#include <gtest/gtest.h>

using namespace vinta;
using namespace vinta::test;

namespace {

const std::string kReplacement = "\xEF\xBF\xBD"; // U+FFFD

// The texts as a markup format holds them: the control character U+0001, which XML 1.0 cannot
// hold at all, as U+FFFD; the tab kept.
std::string MarkupText(std::string text)
{
    for (std::size_t at; (at = text.find('\x01')) != std::string::npos;)
        text.replace(at, 1, kReplacement);
    return text;
}

const double kAmountValues[] = {123456789.9999, 1234.5, 99.0, 7.1234, -12.5};
const char* const kExactValues[] = {"123456789.9999", "1234.5000", "99.0000", "7.1234", "-12.5000"};

std::string Export(const TExportTable& table, TExportFormat format, const TTempDir& dir, const std::string& name)
{
    const std::string path = dir.Path() + "/" + name;
    ExportShownRows(table, format, path);
    return path;
}

} // namespace

TEST(ExportFormats, WorkbookHoldsTheHeaderAndTheShownRowsAsTextsAndNumbers)
{
    const TTempDir dir;
    const TShownTotals shown = HostileShownTotals();
    const TReadTable book = ReadWorkbook(Export(shown.table, TExportFormat::Excel, dir, "raport.xls"));
    ASSERT_EQ(book.error, "");
    EXPECT_EQ(book.sheetName, "Arkusz1");
    ASSERT_EQ(book.rows.size(), shown.texts.size() + 1);
    for (std::size_t c = 0; c < 2; ++c) {
        ASSERT_EQ(book.rows[0].size(), 2u);
        EXPECT_EQ(book.rows[0][c].text, shown.header[c]);
        EXPECT_FALSE(book.rows[0][c].number);
        EXPECT_TRUE(book.rows[0][c].bold) << c;
    }
    for (std::size_t r = 0; r < shown.texts.size(); ++r) {
        const auto& row = book.rows[r + 1];
        ASSERT_EQ(row.size(), 2u);
        // The amount is the exact number, not its rounded text, and shows as currency.
        EXPECT_TRUE(row[0].number) << r;
        EXPECT_EQ(row[0].value, kAmountValues[r]) << r;
        EXPECT_EQ(row[0].format, "#,##0.00\\ \"zł\";-#,##0.00\\ \"zł\"");
        // Texts as the grid shows them, the control character and the markup included.
        EXPECT_FALSE(row[1].number) << r;
        EXPECT_EQ(row[1].text, shown.texts[r][1]) << r;
        EXPECT_FALSE(row[1].bold);
    }
    // Room for the longest text: the amount column's "123 456 790,00 zł" and a margin; the
    // 300-character name's column is held to a sensible width.
    EXPECT_EQ(book.columnWidths, (std::vector<int>{19 * 256, 100 * 256}));
}

TEST(ExportFormats, WebPageHoldsEscapedTextsAndRightAlignedAmounts)
{
    const TTempDir dir;
    const TShownTotals shown = HostileShownTotals();
    const std::string path = Export(shown.table, TExportFormat::Html, dir, "raport.html");
    const std::string page = ReadBytes(path);
    EXPECT_EQ(page.rfind("<!DOCTYPE html>\n<html lang=\"pl\" xmlns:x=\"urn:schemas-microsoft-com:office:excel\">\n"
                         "<head>\n<meta charset=\"utf-8\">\n", 0),
              0u);
    EXPECT_NE(page.find("th.amount, td.amount { text-align: right; }"), std::string::npos);
    // Text cells marked as text and amount cells with their exact numbers, for a spreadsheet.
    EXPECT_NE(page.find("<td sdnum=\"1033;0;@\" x:str>&lt;b&gt;&amp;&quot;x&quot;&lt;/b&gt;</td>"), std::string::npos);
    EXPECT_NE(page.find("<td class=\"amount\" sdval=\"-12.5000\" sdnum=\"1033;0;#,##0.00\" x:num=\"-12.5000\">-12,50 zł</td>"),
              std::string::npos);
    EXPECT_EQ(page.find("<b>"), std::string::npos);

    const TReadTable read = ReadWebPage(path);
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.rows.size(), shown.texts.size() + 1);
    EXPECT_EQ(read.rows[0], (std::vector<TReadCell>{{.text = "Suma obrotów", .number = true}, {.text = "Dział"}}));
    for (std::size_t r = 0; r < shown.texts.size(); ++r)
        EXPECT_EQ(read.rows[r + 1], (std::vector<TReadCell>{{.text = shown.texts[r][0], .number = true},
                                                             {.text = MarkupText(shown.texts[r][1])}}))
            << r;
}

TEST(ExportFormats, XmlDocumentIsWellFormedAndReadsBack)
{
    const TTempDir dir;
    const TShownTotals shown = HostileShownTotals();
    const std::string path = Export(shown.table, TExportFormat::Xml, dir, "raport.xml");
    EXPECT_EQ(CheckWellFormed(path), (std::pair<int, std::string>{0, ""}));
    EXPECT_EQ(ReadBytes(path).rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<table>\n", 0), 0u);

    const TReadTable read = ReadXmlDocument(path);
    ASSERT_EQ(read.error, "");
    ASSERT_EQ(read.rows.size(), shown.texts.size() + 1);
    EXPECT_EQ(read.rows[0], (std::vector<TReadCell>{{.text = "Suma obrotów", .number = true}, {.text = "Dział"}}));
    for (std::size_t r = 0; r < shown.texts.size(); ++r)
        EXPECT_EQ(read.rows[r + 1],
                  (std::vector<TReadCell>{{.text = shown.texts[r][0], .number = true, .exact = kExactValues[r]},
                                          {.text = MarkupText(shown.texts[r][1])}}))
            << r;
}

TEST(ExportFormats, TextIsTheAlignedLayoutByteForByte)
{
    TDepartmentTotals totals;
    totals.ResizeRecords(3);
    totals.WriteCell(0, TDepartmentTotals::kName, std::string("Pieczywo"));
    totals.WriteCell(0, TDepartmentTotals::kTurnover, TAmount::FromTenThousandths(-125000));
    totals.WriteCell(1, TDepartmentTotals::kName, std::string("\xA3\xF3\x64\x9F")); // Łódź
    totals.WriteCell(1, TDepartmentTotals::kTurnover, TAmount::FromTenThousandths(12345000));
    totals.WriteCell(2, TDepartmentTotals::kName, std::string("\xAF\xF3\xB3\xE6")); // Żółć
    totals.WriteCell(2, TDepartmentTotals::kTurnover, TAmount());
    // Sorted by turnover, descending; the amounts in front.
    const TExportTable table = ShownRows(totals, {1, 2, 0}, {1, 0}, PolishCurrency());
    const TTempDir dir;
    // Widths 12 and 8 characters; the group mark is a no-break space, one character of two bytes.
    EXPECT_EQ(ReadBytes(Export(table, TExportFormat::Text, dir, "raport.txt")),
              "Suma obrotów  Dział     \r\n"
              "1\xC2\xA0" "234,50 zł   Łódź      \r\n"
              "0,00 zł       Żółć      \r\n"
              "-12,50 zł     Pieczywo  \r\n");
}

TEST(ExportFormats, TextPadsHostileNamesInCharacters)
{
    const TTempDir dir;
    const TShownTotals shown = HostileShownTotals();
    const std::string text = ReadBytes(Export(shown.table, TExportFormat::Text, dir, "raport.txt"));
    // No byte-order mark; the header first; every line as wide as the widest texts, 17 and 300
    // characters, each with two blanks.
    const std::string header = "Suma obrotów" + std::string(7, ' ') + "Dział" + std::string(297, ' ') + "\r\n";
    EXPECT_EQ(text.substr(0, header.size()), header);
    std::size_t lines = 0;
    for (std::size_t start = 0; start < text.size(); ++lines) {
        const std::size_t end = text.find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        const QString line = QString::fromStdString(text.substr(start, end - start));
        EXPECT_EQ(line.size(), 17 + 2 + 300 + 2) << lines;
        start = end + 2;
    }
    EXPECT_EQ(lines, shown.texts.size() + 1);
    EXPECT_NE(text.find("-12,50 zł" + std::string(10, ' ') + "<b>&\"x\"</b>"), std::string::npos);
    EXPECT_NE(text.find("A\x01" "B\tC"), std::string::npos);
}

TEST(ExportFormats, EmptyTotalsGiveTheHeaderAlone)
{
    const TTempDir dir;
    const TExportTable empty = EmptyTotals();
    const std::vector<TReadCell> header{{.text = "Dział"}, {.text = "Suma obrotów", .number = true}};

    const TReadTable book = ReadWorkbook(Export(empty, TExportFormat::Excel, dir, "a.xls"));
    ASSERT_EQ(book.error, "");
    ASSERT_EQ(book.rows.size(), 1u);
    ASSERT_EQ(book.rows[0].size(), 2u);
    EXPECT_EQ(book.rows[0][0].text, "Dział");
    EXPECT_EQ(book.rows[0][1].text, "Suma obrotów");

    const TReadTable page = ReadWebPage(Export(empty, TExportFormat::Html, dir, "a.html"));
    EXPECT_EQ(page.error, "");
    EXPECT_EQ(page.rows, (std::vector<std::vector<TReadCell>>{header}));

    const std::string xml = Export(empty, TExportFormat::Xml, dir, "a.xml");
    EXPECT_EQ(CheckWellFormed(xml).first, 0);
    const TReadTable document = ReadXmlDocument(xml);
    EXPECT_EQ(document.error, "");
    EXPECT_EQ(document.rows, (std::vector<std::vector<TReadCell>>{header}));

    EXPECT_EQ(ReadBytes(Export(empty, TExportFormat::Text, dir, "a.txt")), "Dział  Suma obrotów  \r\n");
}
