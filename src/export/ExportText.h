#pragma once
// Texts of the markup formats.
#include <string>
#include <string_view>

namespace vinta {

// The UTF-8 text with every character that an XML 1.0 document cannot hold, even as a
// character reference (the control characters but tab, line feed and carriage return, and
// U+FFFE, U+FFFF), replaced by U+FFFD, so that the web page and the XML document stay well formed.
std::string MarkupSafeText(std::string_view utf8);

} // namespace vinta
