#include "platform/version/VersionBlock.h"

#include "base/Text1250.h"

#include <algorithm>
#include <optional>

namespace vinta {

namespace {

constexpr std::size_t kHeaderBytes = 6;
constexpr std::uint16_t kTextType = 1;
constexpr std::u16string_view kRootKey = u"VS_VERSION_INFO";

std::size_t Align4(std::size_t offset)
{
    return (offset + 3) & ~static_cast<std::size_t>(3);
}

std::uint16_t U16(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

// A node as laid out in the block; every offset lies within [Begin, End].
struct TNode {
    std::size_t Begin = 0;
    std::size_t End = 0;
    std::size_t KeyBegin = 0;
    std::size_t KeyUnits = 0;
    std::uint16_t ValueLength = 0;
    std::uint16_t Type = 0;
    std::size_t ValueBegin = 0;
    std::size_t ChildrenBegin = 0;
};

// The node at `at`, which must end by `limit`; nothing where its length or key does not fit.
std::optional<TNode> ReadNode(std::span<const std::uint8_t> bytes, std::size_t at, std::size_t limit)
{
    if (limit > bytes.size() || at > limit || limit - at < kHeaderBytes)
        return std::nullopt;
    const std::size_t length = U16(bytes, at);
    if (length < kHeaderBytes || length > limit - at)
        return std::nullopt;
    TNode node;
    node.Begin = at;
    node.End = at + length;
    node.ValueLength = U16(bytes, at + 2);
    node.Type = U16(bytes, at + 4);
    node.KeyBegin = at + kHeaderBytes;
    std::size_t unit = node.KeyBegin;
    while (unit + 2 <= node.End && U16(bytes, unit) != 0)
        unit += 2;
    if (unit + 2 > node.End)
        return std::nullopt;
    node.KeyUnits = (unit - node.KeyBegin) / 2;
    node.ValueBegin = std::min(Align4(unit + 2), node.End);
    const std::size_t valueBytes = node.Type == kTextType ? 2 * std::size_t{node.ValueLength} : node.ValueLength;
    node.ChildrenBegin = std::min(Align4(node.ValueBegin + valueBytes), node.End);
    return node;
}

char16_t FoldAscii(char32_t c)
{
    return static_cast<char16_t>(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c);
}

bool KeyIs(std::span<const std::uint8_t> bytes, const TNode& node, std::u16string_view name)
{
    if (node.KeyUnits != name.size())
        return false;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (FoldAscii(U16(bytes, node.KeyBegin + 2 * i)) != FoldAscii(name[i]))
            return false;
    return true;
}

std::optional<TNode> FindChild(std::span<const std::uint8_t> bytes, const TNode& parent, std::u16string_view name)
{
    // Each child is at least a header long, so the walk ends within the parent.
    std::size_t at = parent.ChildrenBegin;
    while (at < parent.End) {
        const std::optional<TNode> child = ReadNode(bytes, at, parent.End);
        if (!child)
            return std::nullopt;
        if (KeyIs(bytes, *child, name))
            return child;
        at = Align4(child->End);
    }
    return std::nullopt;
}

std::u16string NameFrom1250(std::string_view name1250)
{
    std::u16string name;
    for (const char c : name1250)
        name += static_cast<char16_t>(Win1250ToUnicode(static_cast<unsigned char>(c)));
    return name;
}

// UTF-16 units up to the first zero unit, as Windows-1250 ("?" for what the code page lacks).
std::string TextAs1250(std::span<const std::uint8_t> bytes, std::size_t begin, std::size_t end)
{
    std::string text;
    for (std::size_t at = begin; at + 2 <= end; at += 2) {
        char32_t c = U16(bytes, at);
        if (c == 0)
            break;
        if (c >= 0xD800 && c <= 0xDBFF && at + 4 <= end) {
            const char32_t low = U16(bytes, at + 2);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                at += 2;
            }
        }
        text += UnicodeToWin1250(c).value_or('?');
    }
    return text;
}

} // namespace

TVersionBlock::TVersionBlock(std::size_t size) : bytes_(size, 0) {}

TVersionBlock TVersionBlock::FromBytes(std::span<const std::uint8_t> bytes)
{
    TVersionBlock block(bytes.size());
    std::copy(bytes.begin(), bytes.end(), block.bytes_.begin());
    return block;
}

bool TVersionBlock::IsVersionBlock(std::span<const std::uint8_t> bytes)
{
    const std::optional<TNode> root = ReadNode(bytes, 0, bytes.size());
    return root && KeyIs(bytes, *root, kRootKey);
}

bool TVersionBlock::Query(std::string_view subBlock, const void** buffer, std::uint32_t* length) const
{
    std::optional<TNode> node = ReadNode(bytes_, 0, bytes_.size());
    if (!node)
        return false;
    std::size_t at = 0;
    while (at <= subBlock.size()) {
        std::size_t next = subBlock.find('\\', at);
        if (next == std::string_view::npos)
            next = subBlock.size();
        if (next > at) {
            node = FindChild(bytes_, *node, NameFrom1250(subBlock.substr(at, next - at)));
            if (!node)
                return false;
        }
        at = next + 1;
    }

    if (node->Type == kTextType) {
        const std::size_t end = std::min(node->End, node->ValueBegin + 2 * std::size_t{node->ValueLength});
        // Made once: a pointer handed out before must not move.
        const auto [place, made] = texts_.try_emplace(node->ValueBegin);
        if (made)
            place->second = TextAs1250(bytes_, node->ValueBegin, end);
        const std::string& text = place->second;
        if (buffer)
            *buffer = text.c_str();
        if (length)
            *length = static_cast<std::uint32_t>(text.size() + 1);
        return true;
    }
    if (node->ValueLength > node->End - node->ValueBegin)
        return false;
    if (buffer)
        *buffer = bytes_.data() + node->ValueBegin;
    if (length)
        *length = node->ValueLength;
    return true;
}

} // namespace vinta
