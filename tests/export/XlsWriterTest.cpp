// The workbook's own rules: the currency format from the regional settings, texts that run over
// many records, and the limits of a BIFF8 sheet.
#include "ExportTestSupport.h"
#include "base/Failure.h"
#include "export/ExportShownRows.h"
#include "export/WorkbookRowLimit.h"
#include "export/XlsWriter.h"
#include "support/TempDir.h"
#include "support/TestSettings.h"

#include <gtest/gtest.h>

using namespace vinta;
using namespace vinta::test;

TEST(XlsWriter, CurrencyFormatFollowsTheRegionalSettings)
{
    TRegionalSettings dollars;
    dollars.currencySymbol = "$";
    dollars.currencyFormat = 0;
    dollars.negativeCurrencyFormat = 0; // ($1)
    TRegionalSettings plain = PolishCurrency();
    plain.currencySymbol.clear();
    plain.thousandSeparator.clear();
    plain.currencyDecimals = 0;
    TRegionalSettings euros = PolishCurrency();
    euros.currencySymbol = "€";
    euros.currencyFormat = 2;          // € 1
    euros.negativeCurrencyFormat = 12; // € -1
    euros.currencyDecimals = 3;
    euros.negativeSign = "\xE2\x88\x92"; // U+2212 MINUS SIGN
    const struct {
        TRegionalSettings settings;
        std::string format;
    } cases[] = {
        {PolishCurrency(), "#,##0.00\\ \"zł\";-#,##0.00\\ \"zł\""},
        {dollars, "\"$\"#,##0.00;\\(\"$\"#,##0.00\\)"},
        {plain, "0;-0"},
        {euros, "\"€\"\\ #,##0.000;\"€\"\\ \"\xE2\x88\x92\"#,##0.000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CurrencyNumberFormat(c.settings), c.format);
}

// The amount cells show what the grid shows: each of the sixteen negative and four positive
// forms, the symbol quoted, a blank and the parentheses escaped.
TEST(XlsWriter, CurrencyFormatTakesEveryFormOfTheSettings)
{
    TRegionalSettings s;
    s.currencySymbol = "$";
    const char* negative[] = {
        "\\(\"$\"#,##0.00\\)", "-\"$\"#,##0.00",     "\"$\"-#,##0.00",        "\"$\"#,##0.00-",
        "\\(#,##0.00\"$\"\\)", "-#,##0.00\"$\"",     "#,##0.00-\"$\"",        "#,##0.00\"$\"-",
        "-#,##0.00\\ \"$\"",   "-\"$\"\\ #,##0.00",  "#,##0.00\\ \"$\"-",     "\"$\"\\ #,##0.00-",
        "\"$\"\\ -#,##0.00",   "#,##0.00-\\ \"$\"",  "\\(\"$\"\\ #,##0.00\\)", "\\(#,##0.00\\ \"$\"\\)",
    };
    for (int f = 0; f < 16; ++f) {
        s.negativeCurrencyFormat = f;
        EXPECT_EQ(CurrencyNumberFormat(s), std::string("\"$\"#,##0.00;") + negative[f]) << f;
    }
    s.negativeCurrencyFormat = 1;
    const char* positive[] = {"\"$\"#,##0.00", "#,##0.00\"$\"", "\"$\"\\ #,##0.00", "#,##0.00\\ \"$\""};
    for (int f = 0; f < 4; ++f) {
        s.currencyFormat = f;
        EXPECT_EQ(CurrencyNumberFormat(s), std::string(positive[f]) + ";-\"$\"#,##0.00") << f;
    }
}

TEST(XlsWriter, TextsThatRunOverManyRecordsReadBackWhole)
{
    // Some 200 kB of shared strings: long ones that cross the records' 8224-byte limit, pairs of
    // UTF-16 surrogates at every possible cut, repeated texts kept once.
    TExportTable table;
    table.settings = PolishCurrency();
    table.columns = {{"Dział", false}, {"Suma obrotów", true}};
    std::vector<std::string> names;
    for (int i = 0; i < 1500; ++i) {
        std::string name = "Dział " + std::to_string(i) + " ";
        for (int k = 0; k < i % 97; ++k)
            name += k % 2 ? "ą" : "x";
        names.push_back(i % 10 == 0 ? std::string("Powtórka") : name);
    }
    for (const char* lead : {"", "a", "ab", "abc"}) {
        std::string name = lead;
        for (int k = 0; k < 6000; ++k)
            name += "😀";
        names.insert(names.begin() + 700, name);
    }
    std::string huge;
    for (int k = 0; k < 40000; ++k)
        huge += static_cast<char>('a' + k % 26);
    names.push_back(huge);
    for (std::size_t i = 0; i < names.size(); ++i)
        table.rows.push_back(
            {{names[i], {}}, {"1,00 zł", TAmount::FromTenThousandths(static_cast<std::int64_t>(i))}});

    const TTempDir dir;
    const std::string path = dir.Path() + "/dużo.xls";
    ExportShownRows(table, TExportFormat::Excel, path);
    const TReadTable book = ReadWorkbook(path);
    ASSERT_EQ(book.error, "");
    ASSERT_EQ(book.rows.size(), names.size() + 1);
    for (std::size_t i = 0; i + 1 < names.size(); ++i) {
        ASSERT_EQ(book.rows[i + 1][0].text, names[i]) << i;
        ASSERT_EQ(book.rows[i + 1][1].value, static_cast<double>(i) / 10000) << i;
    }
    // A cell holds 32767 characters; the rest is cut.
    EXPECT_EQ(book.rows.back()[0].text, huge.substr(0, 32767));
}

TEST(XlsWriter, ASheetHoldsAtMost65536RowsAnd256Columns)
{
    TExportTable rows = EmptyTotals();
    rows.rows.assign(65535, {{"Pieczywo", {}}, {"0,00 zł", {}}});
    EXPECT_NO_THROW(FormatXlsWorkbook(rows));
    rows.rows.push_back(rows.rows.back());
    // The limit said in words, with the way out: the other formats have none.
    try {
        FormatXlsWorkbook(rows);
        ADD_FAILURE() << "65536 rows of data written";
    } catch (const EWorkbookRowLimit& failure) {
        EXPECT_STREQ(failure.what(), "Skoroszyt programu Excel (.xls) mieści najwyżej 65 535 wierszy danych pod "
                                     "nagłówkiem, a do zapisania jest ich 65 536. Formaty HTML, XML i tekstowy "
                                     "nie mają tego ograniczenia.");
    }
    for (const TExportFormat other : {TExportFormat::Html, TExportFormat::Xml, TExportFormat::Text})
        EXPECT_NO_THROW(FormatExport(rows, other));

    TExportTable columns;
    columns.columns.assign(256, {"Dział", false});
    EXPECT_NO_THROW(FormatXlsWorkbook(columns));
    columns.columns.push_back(columns.columns.back());
    EXPECT_THROW(FormatXlsWorkbook(columns), ERangeError);
}
