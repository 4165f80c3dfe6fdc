#pragma once
// The plain-text export: the aligned layout with CR LF line ends, UTF-8 without a byte-order mark.
#include <string>
#include <string_view>

namespace vinta {

struct TExportTable;

// The header row and then every row, each cell followed by two blanks and its shortfall in
// characters against the longest text of its column, every line ended by lineEnd.
std::string FormatAlignedTable(const TExportTable& table, std::string_view lineEnd);

// The aligned table with CR LF line ends.
std::string FormatTextFile(const TExportTable& table);

} // namespace vinta
