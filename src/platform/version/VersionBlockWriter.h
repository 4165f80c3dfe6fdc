#pragma once
// Writes version blocks, well-formed or not: the build's generator makes our executables' block
// with it.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vinta {

struct TVersionNode {
    std::u16string Key;
    std::uint16_t Type = 0; // 1 text, 0 binary
    std::vector<std::uint8_t> Value;
    std::vector<TVersionNode> Children;
    // What the header declares in place of the true lengths, for blocks that lie.
    std::optional<std::uint16_t> DeclaredLength;
    std::optional<std::uint16_t> DeclaredValueLength;
};

// The published fixed block (VS_FIXEDFILEINFO); Bytes() gives its 52 bytes, signature first.
struct TFixedFileInfo {
    std::uint32_t FileVersionMS = 0;
    std::uint32_t FileVersionLS = 0;
    std::uint32_t ProductVersionMS = 0;
    std::uint32_t ProductVersionLS = 0;
    std::uint32_t FlagsMask = 0;
    std::uint32_t Flags = 0;
    std::uint32_t OS = 0;
    std::uint32_t FileType = 0;
    std::uint32_t FileSubtype = 0;
    std::uint32_t DateMS = 0;
    std::uint32_t DateLS = 0;

    std::vector<std::uint8_t> Bytes() const;
};

// The usual shape of a block: the fixed block, string tables, the translation list.
struct TVersionBlockContent {
    struct TStringTable {
        std::string Key; // e.g. "041504E2"
        std::vector<std::pair<std::string, std::string>> Values; // UTF-8 name and text
    };
    // The root's value: none, the 52 bytes of a fixed block, or anything else.
    std::optional<std::vector<std::uint8_t>> Fixed;
    std::vector<TStringTable> Tables; // none: no "StringFileInfo"
    std::vector<std::pair<std::uint16_t, std::uint16_t>> Translations; // language, code page; none: no "VarFileInfo"
};

std::u16string Utf16(std::string_view utf8);
TVersionNode TextNode(std::string_view key, std::string_view text);
TVersionNode VersionTree(const TVersionBlockContent& content);

// The node with its children; each child starts on a 4-byte boundary counted from the node's
// start, so a node written at a 4-byte boundary lays out as the format requires. The length
// of a node does not count the padding after its last part, as resource compilers write it.
std::vector<std::uint8_t> WriteVersionNode(const TVersionNode& node);

// Version texts "1.0.1.6" and "0x3F" as the build passes them; nothing where malformed.
std::optional<std::pair<std::uint32_t, std::uint32_t>> ParseFourPartVersion(std::string_view text);
std::optional<std::uint32_t> ParseNumber(std::string_view text);

} // namespace vinta
