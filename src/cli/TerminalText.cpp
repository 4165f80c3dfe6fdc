#include "cli/TerminalText.h"

#include "base/Utf8.h"

namespace vinta {
namespace {

void AppendHex(std::string& out, const char* prefix, unsigned value)
{
    static constexpr char kHex[] = "0123456789abcdef";
    out += prefix;
    out += kHex[(value >> 4) & 0xF];
    out += kHex[value & 0xF];
}

std::string Escape(std::string_view bytes, bool escapeTab)
{
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t start = pos;
        const std::optional<char32_t> c = NextCodePoint(bytes, pos);
        if (!c)
            AppendHex(out, "\\x", static_cast<unsigned char>(bytes[start]));
        else if (*c == '\\')
            out += "\\\\";
        else if (*c == '\t')
            out += escapeTab ? "\\t" : "\t";
        else if (*c == '\r')
            out += "\\r";
        else if (*c == '\n')
            out += "\\n";
        else if (*c < 0x20 || *c == 0x7F)
            AppendHex(out, "\\x", *c);
        else if (*c >= 0x80 && *c <= 0x9F)
            AppendHex(out, "\\u00", *c);
        else
            out.append(bytes.substr(start, pos - start));
    }
    return out;
}

} // namespace

std::string EscapeField(std::string_view bytes)
{
    return Escape(bytes, true);
}

std::string EscapeTableText(std::string_view bytes)
{
    return Escape(bytes, false);
}

} // namespace vinta
