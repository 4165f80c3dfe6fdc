// The shown view taken for the writers: the view's order of rows and columns, the grid's texts.
#include "export/ExportTable.h"
#include "support/TestSettings.h"
#include "tables/DepartmentTotals.h"

#include <gtest/gtest.h>

using namespace vinta;
using namespace vinta::test;

TEST(ExportTable, TakesTheShownRowsAndColumnsInTheShownOrder)
{
    TDepartmentTotals totals;
    totals.ResizeRecords(3);
    totals.WriteCell(0, TDepartmentTotals::kName, std::string("Nabia\xB3"));
    totals.WriteCell(0, TDepartmentTotals::kTurnover, TAmount::FromTenThousandths(-5));
    totals.WriteCell(1, TDepartmentTotals::kName, std::string("Pieczywo"));
    totals.WriteCell(1, TDepartmentTotals::kTurnover, TAmount::FromTenThousandths(123456789));
    // Record 2 stays unwritten: an empty name and a zero amount.
    const TExportTable shown = ShownRows(totals, {2, 0}, {1, 0}, PolishCurrency());

    ASSERT_EQ(shown.columns.size(), 2u);
    EXPECT_EQ(shown.columns[0].caption, "Suma obrotów");
    EXPECT_TRUE(shown.columns[0].amount);
    EXPECT_EQ(shown.columns[1].caption, "Dział");
    EXPECT_FALSE(shown.columns[1].amount);
    ASSERT_EQ(shown.rows.size(), 2u);
    EXPECT_EQ(shown.rows[0][0].text, "0,00 zł");
    EXPECT_EQ(shown.rows[0][0].amount, TAmount());
    EXPECT_EQ(shown.rows[0][1].text, "");
    // Shown rounded, kept exact.
    EXPECT_EQ(shown.rows[1][0].text, "0,00 zł");
    EXPECT_EQ(shown.rows[1][0].amount, TAmount::FromTenThousandths(-5));
    EXPECT_EQ(shown.rows[1][1].text, "Nabiał");
    EXPECT_EQ(shown.settings.currencySymbol, "zł");

    // Only the name column: no amounts at all.
    const TExportTable names = ShownRows(totals, {1}, {0}, PolishCurrency());
    ASSERT_EQ(names.rows.size(), 1u);
    ASSERT_EQ(names.rows[0].size(), 1u);
    EXPECT_EQ(names.rows[0][0].text, "Pieczywo");
}
