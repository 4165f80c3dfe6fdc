#include "platform/version/PeVersionResource.h"

namespace vinta {

namespace {

constexpr std::uint16_t kMagicPe32 = 0x10B;
constexpr std::uint16_t kMagicPe32Plus = 0x20B;
constexpr std::uint32_t kResourceDirectoryIndex = 2;
constexpr std::uint32_t kVersionType = 16;  // RT_VERSION
constexpr std::uint32_t kVersionInfoId = 1; // VS_VERSION_INFO
constexpr std::uint32_t kHighBit = 0x80000000u;
constexpr std::uint64_t kSectionHeaderBytes = 40;

struct TSectionHeader {
    std::uint32_t VirtualSize = 0;
    std::uint32_t VirtualAddress = 0;
    std::uint32_t RawSize = 0;
    std::uint32_t RawOffset = 0;
};

class TPeReader {
public:
    explicit TPeReader(const TExecutableFile& file) : file_(file) {}

    bool U16(std::uint64_t at, std::uint16_t& value) const { return file_.ReadU16(at, false, value); }
    bool U32(std::uint64_t at, std::uint32_t& value) const { return file_.ReadU32(at, false, value); }

    bool ReadSections(std::uint64_t tableOffset, std::uint16_t count)
    {
        for (std::uint16_t i = 0; i < count; ++i) {
            const std::uint64_t at = tableOffset + i * kSectionHeaderBytes;
            TSectionHeader s;
            if (!U32(at + 8, s.VirtualSize) || !U32(at + 12, s.VirtualAddress) || !U32(at + 16, s.RawSize)
                || !U32(at + 20, s.RawOffset))
                return false;
            sections_.push_back(s);
        }
        return true;
    }

    // The file offset of the address rva, and how many bytes from there the same section
    // holds in the file; nothing where no section holds the address in the file.
    bool Map(std::uint32_t rva, std::uint64_t& offset, std::uint64_t& room) const
    {
        for (const TSectionHeader& s : sections_) {
            if (rva < s.VirtualAddress || rva - s.VirtualAddress >= s.RawSize)
                continue;
            offset = std::uint64_t{s.RawOffset} + (rva - s.VirtualAddress);
            room = s.RawSize - (rva - s.VirtualAddress);
            return true;
        }
        return false;
    }

private:
    const TExecutableFile& file_;
    std::vector<TSectionHeader> sections_;
};

// The resource directory: every offset in it counts from its start and must stay within the
// bytes of its section.
class TResourceDirectory {
public:
    TResourceDirectory(const TPeReader& pe, std::uint64_t base, std::uint64_t room)
        : pe_(pe), base_(base), room_(room)
    {
    }

    // The entry of the directory at `directory` whose id is `id`, or its first entry when
    // `firstIfMissing`; its data field. Named entries never match an id.
    bool Entry(std::uint32_t directory, std::uint32_t id, bool firstIfMissing, std::uint32_t& data) const
    {
        std::uint16_t named = 0, ids = 0;
        if (!Fits(directory, 16) || !pe_.U16(base_ + directory + 12, named) || !pe_.U16(base_ + directory + 14, ids))
            return false;
        const std::uint32_t count = std::uint32_t{named} + ids;
        if (count == 0 || !Fits(directory + std::uint64_t{16}, std::uint64_t{count} * 8))
            return false;
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint64_t at = base_ + directory + 16 + std::uint64_t{i} * 8;
            std::uint32_t name = 0;
            if (!pe_.U32(at, name) || !pe_.U32(at + 4, data))
                return false;
            if ((name & kHighBit) == 0 && name == id)
                return true;
        }
        return firstIfMissing && pe_.U32(base_ + directory + 20, data);
    }

    bool DataEntry(std::uint32_t entry, std::uint32_t& rva, std::uint32_t& size) const
    {
        return Fits(entry, 16) && pe_.U32(base_ + entry, rva) && pe_.U32(base_ + entry + 4, size);
    }

private:
    bool Fits(std::uint64_t at, std::uint64_t count) const { return at <= room_ && count <= room_ - at; }

    const TPeReader& pe_;
    std::uint64_t base_;
    std::uint64_t room_;
};

} // namespace

bool IsPeFile(const TExecutableFile& file)
{
    std::uint8_t magic[2];
    std::uint32_t header = 0;
    std::uint8_t signature[4];
    return file.ReadAt(0, magic, sizeof magic) && magic[0] == 'M' && magic[1] == 'Z'
           && file.ReadU32(0x3C, false, header) && file.ReadAt(header, signature, sizeof signature)
           && signature[0] == 'P' && signature[1] == 'E' && signature[2] == 0 && signature[3] == 0;
}

std::optional<TBlockPlace> FindPeVersionResource(const TExecutableFile& file)
{
    if (!IsPeFile(file))
        return std::nullopt;
    TPeReader pe(file);
    std::uint32_t header = 0;
    std::uint16_t sectionCount = 0, optionalSize = 0, magic = 0;
    if (!pe.U32(0x3C, header))
        return std::nullopt;
    const std::uint64_t coff = std::uint64_t{header} + 4;
    const std::uint64_t optional = coff + 20;
    if (!pe.U16(coff + 2, sectionCount) || !pe.U16(coff + 16, optionalSize) || !pe.U16(optional, magic))
        return std::nullopt;
    if (magic != kMagicPe32 && magic != kMagicPe32Plus)
        return std::nullopt;
    const std::uint64_t countAt = magic == kMagicPe32 ? 92 : 108;
    const std::uint64_t resourceAt = (magic == kMagicPe32 ? 96 : 112) + kResourceDirectoryIndex * 8;
    std::uint32_t directoryCount = 0, resourceRva = 0, resourceSize = 0;
    if (optionalSize < resourceAt + 8 || !pe.U32(optional + countAt, directoryCount)
        || directoryCount <= kResourceDirectoryIndex || !pe.U32(optional + resourceAt, resourceRva)
        || !pe.U32(optional + resourceAt + 4, resourceSize) || resourceRva == 0 || resourceSize == 0)
        return std::nullopt;
    if (!pe.ReadSections(optional + optionalSize, sectionCount))
        return std::nullopt;

    std::uint64_t base = 0, room = 0;
    if (!pe.Map(resourceRva, base, room))
        return std::nullopt;
    // Three levels, type, name and language, each read once: a directory that points back at
    // itself cannot make the walk go round.
    const TResourceDirectory resources(pe, base, room);
    std::uint32_t names = 0, languages = 0, entry = 0;
    if (!resources.Entry(0, kVersionType, false, names) || (names & kHighBit) == 0)
        return std::nullopt;
    if (!resources.Entry(names & ~kHighBit, kVersionInfoId, true, languages) || (languages & kHighBit) == 0)
        return std::nullopt;
    if (!resources.Entry(languages & ~kHighBit, 0, true, entry) || (entry & kHighBit) != 0)
        return std::nullopt;
    std::uint32_t dataRva = 0, dataSize = 0;
    if (!resources.DataEntry(entry, dataRva, dataSize))
        return std::nullopt;

    TBlockPlace place;
    place.Size = dataSize;
    std::uint64_t dataRoom = 0;
    place.InFile = pe.Map(dataRva, place.Offset, dataRoom) && dataSize <= dataRoom;
    return place;
}

} // namespace vinta
