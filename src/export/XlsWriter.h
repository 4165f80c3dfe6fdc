#pragma once
// The Excel export: a workbook of Excel 97-2003 (BIFF8 in an OLE2 compound file) with one sheet.
#include <string>

namespace vinta {

struct TExportTable;
struct TRegionalSettings;

// The header row in bold, then one row per shown row: texts as text cells (UTF-16), amounts as
// numbers with the regional currency format; column widths from the longest text. Raises
// EWorkbookRowLimit where the rows exceed what a BIFF8 sheet holds (65,535 under the header),
// ERangeError where the columns do (256). A text longer than a cell holds (32767 characters) is
// cut there.
std::string FormatXlsWorkbook(const TExportTable& table);

// The number format of the amount cells: the currency symbol, its place and the sign as the
// regional settings write them, with the group mark and the currency decimals; Polish settings
// give #,##0.00\ "zł";-#,##0.00\ "zł".
std::string CurrencyNumberFormat(const TRegionalSettings& settings);

// Its digits alone, the group mark and the currency decimals: #,##0.00 with Polish settings.
std::string AmountDigitsFormat(const TRegionalSettings& settings);

} // namespace vinta
