#include "export/AlignedText.h"

#include "base/Utf8.h"

#include <algorithm>

namespace vinta {

std::string FormatAlignedText(const TTextRows& rows, std::string_view lineEnd)
{
    std::vector<std::size_t> widths;
    for (const auto& row : rows) {
        widths.resize(std::max(widths.size(), row.size()), 0);
        for (std::size_t c = 0; c < row.size(); ++c)
            widths[c] = std::max(widths[c], CharacterCount(row[c]));
    }
    std::string text;
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            text += row[c];
            text.append(2 + widths[c] - CharacterCount(row[c]), ' ');
        }
        text += lineEnd;
    }
    return text;
}

} // namespace vinta
