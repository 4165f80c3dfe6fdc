// The web page opened in a spreadsheet, as a user who opens it in LibreOffice Calc does: the
// page goes through LibreOffice's own HTML import (its headless conversion to a workbook) and the
// workbook is read back. A department name must stay text whatever it looks like, never run as a
// formula or turn into a number, and an amount must arrive as its exact number, not as its
// display text read by the spreadsheet's locale.
#include "ExportTestSupport.h"
#include "export/ExportShownRows.h"
#include "support/Process.h"
#include "support/TempDir.h"
#include "support/TestSettings.h"

#include <gtest/gtest.h>

using namespace vinta;
using namespace vinta::test;

TEST(SpreadsheetImport, NamesStayTextAndAmountsArriveAsExactNumbers)
{
    const std::string soffice = VINTA_SOFFICE;
    ASSERT_FALSE(soffice.empty()) << "no soffice (Debian libreoffice-calc-nogui) was found when the build was configured";
    const struct {
        std::string name;
        std::int64_t units; // ten-thousandths
    } rows[] = {
        {"=1+1", 12345678949},       // 1 234 567,8949: the C locale's reading gave 1234567.89
        {"=HYPERLINK(\"http://example.invalid\",\"x\")", -125000},
        {"+1", 0},
        {"-1", 1},
        {"0012", -1},
        {"1e5", 1234567899999},
        {"1,5", 900000000000100},    // 90 000 000 000,01 zł
        {"2024-01-31", 10000},
        {"TRUE", 20000},
        {"50%", 30000},
        {"@SUM(1;2)", 40000},
        {"'cytat", 50000},
        {"<b>&\"x\"</b>", 60000},
        {"Zażółć gęślą jaźń", 70000},
    };
    TExportTable table = EmptyTotals();
    for (const auto& row : rows)
        table.rows.push_back({{row.name, {}}, {"(tekst kwoty)", TAmount::FromTenThousandths(row.units)}});

    const TTempDir dir;
    const std::string page = dir.Path() + "/strona.html";
    ExportShownRows(table, TExportFormat::Html, page);
    // A profile of its own, so that runs side by side do not meet; the import of Calc named, as
    // a user who opens the page in Calc has it.
    const TProcessResult run = RunProcess({soffice, "-env:UserInstallation=file://" + dir.Path() + "/profil",
                                           "--headless", "--norestore", "--convert-to", "xls",
                                           "--infilter=HTML (StarCalc)", "--outdir", dir.Path() + "/out", page},
                                          {"HOME=" + dir.Path(), "LC_ALL=C"});
    ASSERT_EQ(run.status, 0) << run.err;
    const TReadTable book = ReadWorkbook(dir.Path() + "/out/strona.xls");
    ASSERT_EQ(book.error, "");
    ASSERT_EQ(book.rows.size(), std::size(rows) + 1);
    ASSERT_EQ(book.rows[0].size(), 2u);
    EXPECT_EQ(book.rows[0][0].text, "Dział");
    EXPECT_EQ(book.rows[0][1].text, "Suma obrotów");
    for (std::size_t r = 0; r < std::size(rows); ++r) {
        const auto& cells = book.rows[r + 1];
        ASSERT_EQ(cells.size(), 2u) << r;
        EXPECT_FALSE(cells[0].number) << rows[r].name;
        EXPECT_EQ(cells[0].text, rows[r].name);
        EXPECT_EQ(cells[0].format, "@") << rows[r].name;
        EXPECT_TRUE(cells[1].number) << rows[r].name;
        EXPECT_EQ(cells[1].value, static_cast<double>(rows[r].units) / 10000) << rows[r].name;
        EXPECT_EQ(cells[1].format, "#,##0.00") << rows[r].name;
    }
}
