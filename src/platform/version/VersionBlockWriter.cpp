#include "platform/version/VersionBlockWriter.h"

#include "base/Utf8.h"

#include <charconv>

namespace vinta {

namespace {

void Put16(std::vector<std::uint8_t>& out, std::uint16_t value)
{
    out.push_back(static_cast<std::uint8_t>(value & 0xFF));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    Put16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(value >> 16));
}

void PadTo4(std::vector<std::uint8_t>& out, std::size_t start)
{
    while ((out.size() - start) % 4 != 0)
        out.push_back(0);
}

void WriteNode(const TVersionNode& node, std::vector<std::uint8_t>& out)
{
    const std::size_t start = out.size();
    Put16(out, 0); // length, filled in below
    const std::size_t valueLength = node.Type == 1 ? node.Value.size() / 2 : node.Value.size();
    Put16(out, node.DeclaredValueLength.value_or(static_cast<std::uint16_t>(valueLength)));
    Put16(out, node.Type);
    for (const char16_t unit : node.Key)
        Put16(out, static_cast<std::uint16_t>(unit));
    Put16(out, 0);
    if (!node.Value.empty()) {
        PadTo4(out, start);
        out.insert(out.end(), node.Value.begin(), node.Value.end());
    }
    for (const TVersionNode& child : node.Children) {
        PadTo4(out, start);
        WriteNode(child, out);
    }
    const std::size_t length = out.size() - start;
    const std::uint16_t declared = node.DeclaredLength.value_or(static_cast<std::uint16_t>(length));
    out[start] = static_cast<std::uint8_t>(declared & 0xFF);
    out[start + 1] = static_cast<std::uint8_t>(declared >> 8);
}

} // namespace

std::vector<std::uint8_t> TFixedFileInfo::Bytes() const
{
    std::vector<std::uint8_t> out;
    for (const std::uint32_t value : {0xFEEF04BDu, 0x00010000u, FileVersionMS, FileVersionLS, ProductVersionMS,
                                      ProductVersionLS, FlagsMask, Flags, OS, FileType, FileSubtype, DateMS, DateLS})
        Put32(out, value);
    return out;
}

std::u16string Utf16(std::string_view utf8)
{
    std::u16string out;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const char32_t c = NextCodePoint(utf8, pos).value_or(U'\uFFFD');
        if (c >= 0x10000) {
            out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

TVersionNode TextNode(std::string_view key, std::string_view text)
{
    TVersionNode node;
    node.Key = Utf16(key);
    node.Type = 1;
    // The text with its terminating zero, as resource compilers write it (an empty text too).
    for (const char16_t unit : Utf16(text) + u'\0') {
        node.Value.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        node.Value.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return node;
}

TVersionNode VersionTree(const TVersionBlockContent& content)
{
    TVersionNode root;
    root.Key = u"VS_VERSION_INFO";
    if (content.Fixed)
        root.Value = *content.Fixed;
    if (!content.Tables.empty()) {
        TVersionNode strings;
        strings.Key = u"StringFileInfo";
        strings.Type = 1;
        for (const auto& table : content.Tables) {
            TVersionNode tableNode;
            tableNode.Key = Utf16(table.Key);
            tableNode.Type = 1;
            for (const auto& [name, text] : table.Values)
                tableNode.Children.push_back(TextNode(name, text));
            strings.Children.push_back(std::move(tableNode));
        }
        root.Children.push_back(std::move(strings));
    }
    if (!content.Translations.empty()) {
        TVersionNode translation;
        translation.Key = u"Translation";
        for (const auto& [language, codePage] : content.Translations) {
            Put16(translation.Value, language);
            Put16(translation.Value, codePage);
        }
        TVersionNode vars;
        vars.Key = u"VarFileInfo";
        vars.Type = 1;
        vars.Children.push_back(std::move(translation));
        root.Children.push_back(std::move(vars));
    }
    return root;
}

std::vector<std::uint8_t> WriteVersionNode(const TVersionNode& node)
{
    std::vector<std::uint8_t> out;
    WriteNode(node, out);
    return out;
}

std::optional<std::uint32_t> ParseNumber(std::string_view text)
{
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
        base = 16;
    }
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::optional<std::pair<std::uint32_t, std::uint32_t>> ParseFourPartVersion(std::string_view text)
{
    std::uint32_t parts[4] = {};
    for (int i = 0; i < 4; ++i) {
        const std::size_t dot = i < 3 ? text.find('.') : text.size();
        if (dot == std::string_view::npos)
            return std::nullopt;
        const std::optional<std::uint32_t> part = ParseNumber(text.substr(0, dot));
        if (!part || *part > 0xFFFF)
            return std::nullopt;
        parts[i] = *part;
        text.remove_prefix(i < 3 ? dot + 1 : dot);
    }
    return std::pair{parts[0] << 16 | parts[1], parts[2] << 16 | parts[3]};
}

} // namespace vinta
