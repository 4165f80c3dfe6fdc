#pragma once
// Fixtures and independent readers for the export tests: the files are read back by tools that
// share no code with the writers (xlrd for workbooks, libxml2 for web pages, Qt's XML reader).
#include "export/ExportTable.h"
#include "tables/DepartmentTotals.h"

#include <memory>
#include <string>
#include <vector>

namespace vinta::test {

// Department totals with hostile names, shown sorted by turnover, descending, with the zero
// department filtered out and the columns swapped ("Suma obrotów" first).
struct TShownTotals {
    std::unique_ptr<TDepartmentTotals> totals;
    std::vector<int> records;
    std::vector<int> columns;
    TExportTable table;
    // What the grid shows, written out by hand: the header and every row, amounts as texts.
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> texts;
    std::vector<std::int64_t> amounts; // ten-thousandths, per shown row
};
TShownTotals HostileShownTotals();

// The department totals with no record, columns in record order.
TExportTable EmptyTotals();

std::string ReadBytes(const std::string& path);
// The names in a folder, sorted.
std::vector<std::string> FolderNames(const std::string& folder);

// A cell as read back: its text, and for a number cell its value.
struct TReadCell {
    std::string text{};
    bool number = false;
    double value = 0;
    std::string exact{};  // an XML amount's value attribute
    std::string format{}; // a workbook's number format
    bool bold = false;
    bool operator==(const TReadCell&) const = default;
};
struct TReadTable {
    std::vector<std::vector<TReadCell>> rows; // the header row first
    std::string sheetName;
    std::vector<int> columnWidths; // a workbook's, in 1/256 of a character
    std::string error;             // what the reader said where it failed
};

// Reads the first sheet with python3-xlrd (formatting info on).
TReadTable ReadWorkbook(const std::string& path);
// Reads the table of a web page with libxml2's HTML parser (xmllint --html --xmlout) and Qt's
// XML reader; an amount cell is one with class "amount".
TReadTable ReadWebPage(const std::string& path);
// Reads our XML document with Qt's XML reader; an amount cell carries its value.
TReadTable ReadXmlDocument(const std::string& path);
// xmllint --noout: the exit status and what it said.
std::pair<int, std::string> CheckWellFormed(const std::string& path);

} // namespace vinta::test
