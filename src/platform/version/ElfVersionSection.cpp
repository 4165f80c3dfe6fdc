#include "platform/version/ElfVersionSection.h"

#include <array>
#include <cstring>
#include <vector>

namespace vinta {

namespace {

constexpr std::uint8_t kClass32 = 1;
constexpr std::uint8_t kClass64 = 2;
constexpr std::uint8_t kDataLittle = 1;
constexpr std::uint8_t kDataBig = 2;
constexpr std::uint32_t kSectionNoBits = 8;
constexpr std::uint16_t kSectionIndexEscape = 0xFFFF;

// The fields of the two ELF classes that the search needs, at their offsets.
struct TElfLayout {
    bool Wide;
    std::uint64_t HeaderShOff, HeaderShEntSize, HeaderShNum, HeaderShStrNdx;
    std::uint64_t ShName, ShType, ShOffset, ShSize, ShLink;
    std::uint16_t ShEntSize;
};

constexpr TElfLayout kElf32{false, 32, 46, 48, 50, 0, 4, 16, 20, 24, 40};
constexpr TElfLayout kElf64{true, 40, 58, 60, 62, 0, 4, 24, 32, 40, 64};

struct TSection {
    std::uint32_t Name = 0;
    std::uint32_t Type = 0;
    std::uint64_t Offset = 0;
    std::uint64_t Size = 0;
    std::uint32_t Link = 0;
};

class TElfReader {
public:
    TElfReader(const TExecutableFile& file, const TElfLayout& layout, bool bigEndian)
        : file_(file), layout_(layout), big_(bigEndian)
    {
    }

    bool Address(std::uint64_t offset, std::uint64_t& value) const
    {
        if (layout_.Wide)
            return file_.ReadU64(offset, big_, value);
        std::uint32_t narrow = 0;
        if (!file_.ReadU32(offset, big_, narrow))
            return false;
        value = narrow;
        return true;
    }

    bool Section(std::uint64_t tableOffset, std::uint64_t index, std::uint64_t entrySize, TSection& s) const
    {
        const std::uint64_t at = tableOffset + index * entrySize;
        return file_.ReadU32(at + layout_.ShName, big_, s.Name) && file_.ReadU32(at + layout_.ShType, big_, s.Type)
               && Address(at + layout_.ShOffset, s.Offset) && Address(at + layout_.ShSize, s.Size)
               && file_.ReadU32(at + layout_.ShLink, big_, s.Link);
    }

    bool U16(std::uint64_t offset, std::uint16_t& value) const { return file_.ReadU16(offset, big_, value); }

private:
    const TExecutableFile& file_;
    const TElfLayout& layout_;
    bool big_;
};

// Whether the name at nameOffset in the section name table is exactly the version section's.
bool NameIs(const TExecutableFile& file, const TSection& names, std::uint32_t nameOffset)
{
    const std::size_t length = kVersionSectionName.size() + 1;
    if (nameOffset > names.Size || length > names.Size - nameOffset || names.Offset > UINT64_MAX - names.Size)
        return false;
    std::array<char, kVersionSectionName.size() + 1> text{};
    if (!file.ReadAt(names.Offset + nameOffset, text.data(), length))
        return false;
    return text.back() == '\0' && std::memcmp(text.data(), kVersionSectionName.data(), kVersionSectionName.size()) == 0;
}

} // namespace

bool IsElfFile(const TExecutableFile& file)
{
    std::uint8_t magic[4];
    return file.ReadAt(0, magic, sizeof magic) && magic[0] == 0x7F && magic[1] == 'E' && magic[2] == 'L'
           && magic[3] == 'F';
}

std::optional<TBlockPlace> FindElfVersionSection(const TExecutableFile& file)
{
    std::uint8_t ident[16];
    if (!IsElfFile(file) || !file.ReadAt(0, ident, sizeof ident))
        return std::nullopt;
    if ((ident[4] != kClass32 && ident[4] != kClass64) || (ident[5] != kDataLittle && ident[5] != kDataBig))
        return std::nullopt;
    const TElfLayout& layout = ident[4] == kClass64 ? kElf64 : kElf32;
    const TElfReader elf(file, layout, ident[5] == kDataBig);

    std::uint64_t tableOffset = 0;
    std::uint16_t entrySize = 0, count16 = 0, namesIndex16 = 0;
    if (!elf.Address(layout.HeaderShOff, tableOffset) || !elf.U16(layout.HeaderShEntSize, entrySize)
        || !elf.U16(layout.HeaderShNum, count16) || !elf.U16(layout.HeaderShStrNdx, namesIndex16))
        return std::nullopt;
    if (tableOffset == 0 || entrySize < layout.ShEntSize || tableOffset > file.Size())
        return std::nullopt;
    // The table must lie inside the file; this also bounds the walk below.
    const std::uint64_t room = (file.Size() - tableOffset) / entrySize;
    if (room == 0)
        return std::nullopt;

    // Many sections: the count and the name table's index escape into section 0.
    TSection first;
    if (!elf.Section(tableOffset, 0, entrySize, first))
        return std::nullopt;
    const std::uint64_t count = count16 != 0 ? count16 : first.Size;
    const std::uint64_t namesIndex = namesIndex16 != kSectionIndexEscape ? namesIndex16 : first.Link;
    if (count == 0 || count > room || namesIndex >= count)
        return std::nullopt;

    TSection names;
    if (!elf.Section(tableOffset, namesIndex, entrySize, names) || names.Type == kSectionNoBits)
        return std::nullopt;
    for (std::uint64_t i = 1; i < count; ++i) {
        TSection section;
        if (!elf.Section(tableOffset, i, entrySize, section))
            return std::nullopt;
        if (!NameIs(file, names, section.Name))
            continue;
        TBlockPlace place;
        place.Offset = section.Offset;
        place.Size = section.Size;
        place.InFile = section.Type != kSectionNoBits;
        return place;
    }
    return std::nullopt;
}

} // namespace vinta
