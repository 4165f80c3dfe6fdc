#pragma once
// The web-page export: a complete HTML5 document in UTF-8 holding one table.
#include <string>

namespace vinta {

struct TExportTable;

// The captions as header cells, then one table row per shown row; amount cells right-aligned
// (class "amount"). Every text is escaped and keeps its blanks as the grid shows them. For a
// spreadsheet that opens the page (LibreOffice, Excel), attributes that a browser passes over
// mark every text cell as text and give every amount cell its exact number.
std::string FormatHtmlPage(const TExportTable& table);

} // namespace vinta
