#include "export/ExportText.h"

#include "base/Utf8.h"

namespace vinta {
namespace {

bool XmlCharacter(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

} // namespace

std::string MarkupSafeText(std::string_view utf8)
{
    std::string text;
    text.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t start = pos;
        const auto c = NextCodePoint(utf8, pos);
        if (c && XmlCharacter(*c))
            text.append(utf8.substr(start, pos - start));
        else
            AppendUtf8(text, 0xFFFD);
    }
    return text;
}

} // namespace vinta
