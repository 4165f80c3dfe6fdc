#pragma once
// The plain-text layout of a table: one line per row, the columns aligned by blanks.
#include <string>
#include <string_view>
#include <vector>

namespace vinta {

using TTextRows = std::vector<std::vector<std::string>>;

// Every cell's text is followed by two blanks and one more for each character by which it is
// shorter than the longest text of its column, the last column too. Texts are UTF-8 and
// counted in characters.
std::string FormatAlignedText(const TTextRows& rows, std::string_view lineEnd);

} // namespace vinta
