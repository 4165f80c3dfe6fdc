#pragma once
// A version block copied out of an executable: the published tree of nodes whose root key is
// "VS_VERSION_INFO". Every node is a 16-bit total length, a 16-bit value length (bytes for a
// binary value, UTF-16 units for a text value), a 16-bit type (1 text, 0 binary), a key in
// UTF-16LE ending in a zero unit, the value and the children, value and each child starting
// on a 4-byte boundary counted from the start of the block.
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vinta {

class TVersionBlock {
public:
    // A zero-filled block of size bytes, for the copy to fill.
    explicit TVersionBlock(std::size_t size = 0);
    static TVersionBlock FromBytes(std::span<const std::uint8_t> bytes);

    std::uint8_t* Data() { return bytes_.data(); }
    const std::uint8_t* Data() const { return bytes_.data(); }
    std::size_t Size() const { return bytes_.size(); }

    // Whether the bytes start with a root node keyed "VS_VERSION_INFO" that fits in them.
    static bool IsVersionBlock(std::span<const std::uint8_t> bytes);

    // The value at subBlock, a path of key names between backslashes ("\" the root's own value)
    // in Windows-1250. Names match regardless of the case of the letters A to Z. A binary value
    // comes back in place, its length in bytes; a text value as a Windows-1250 copy up to its
    // first zero unit, zero-terminated, its length counting that zero. False where a name is
    // missing or a node on the way does not fit in its parent.
    bool Query(std::string_view subBlock, const void** buffer, std::uint32_t* length) const;

private:
    std::vector<std::uint8_t> bytes_;
    // The Windows-1250 copies of the text values handed out, by the value's offset. The
    // pointers stay valid as long as the block, as the callers of the version functions expect.
    mutable std::map<std::size_t, std::string> texts_;
};

} // namespace vinta
