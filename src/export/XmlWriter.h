#pragma once
// The XML export, a document of ours in UTF-8:
//   <table>
//     <columns><column type="text">Dział</column><column type="amount">Suma obrotów</column></columns>
//     <rows><row><cell>Pieczywo</cell><cell value="1234.5000">1 234,50 zł</cell></row></rows>
//   </table>
// A cell's content is the text the grid displays; an amount cell adds its exact value with "."
// and four decimals.
#include <string>

namespace vinta {

struct TExportTable;

std::string FormatXmlDocument(const TExportTable& table);

} // namespace vinta
