#pragma once
// Version blocks and the smallest ELF and PE files that carry one, built in memory, with the
// offsets of their header fields so that a test can make them lie; and openers that put bytes
// in place of the disk.
#include "platform/version/ExecutableFile.h"
#include "platform/version/VersionBlockWriter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vinta::test {

using TBytes = std::vector<std::uint8_t>;

TBytes ReadFileBytes(const std::string& path);
std::string AsString(const TBytes& bytes);

// A fixed block with the given file version; the product version is 9.9.9.9.
std::vector<std::uint8_t> FixedBlock(int major, int minor, int release, int build);
TBytes BlockBytes(const TVersionBlockContent& content);

void Poke16(TBytes& bytes, std::uint64_t at, std::uint16_t value, bool bigEndian = false);
void Poke32(TBytes& bytes, std::uint64_t at, std::uint32_t value, bool bigEndian = false);
void Poke64(TBytes& bytes, std::uint64_t at, std::uint64_t value, bool bigEndian = false);

struct TElfOptions {
    bool Wide = true;
    bool BigEndian = false;
    std::string SectionName = ".vinta.version";
    bool NoBits = false;
    // The section count and the name table's index kept in section 0, as for many sections.
    bool Escaped = false;
};

// Sections: 0 empty, 1 the names, 2 the block.
struct TElfImage {
    TBytes Bytes;
    bool Wide = true;
    bool BigEndian = false;
    std::uint64_t Table = 0;      // the section header table
    std::uint64_t EntrySize = 0;
    std::uint64_t NamesOffset = 0; // the names' bytes
    std::uint64_t BlockOffset = 0;

    std::uint64_t ShOffAt() const { return Wide ? 40 : 32; }
    std::uint64_t ShEntSizeAt() const { return Wide ? 58 : 46; }
    std::uint64_t ShNumAt() const { return Wide ? 60 : 48; }
    std::uint64_t ShStrNdxAt() const { return Wide ? 62 : 50; }
    std::uint64_t NameAt(int section) const { return Table + section * EntrySize; }
    std::uint64_t TypeAt(int section) const { return Table + section * EntrySize + 4; }
    std::uint64_t OffsetAt(int section) const { return Table + section * EntrySize + (Wide ? 24 : 16); }
    std::uint64_t SizeAt(int section) const { return Table + section * EntrySize + (Wide ? 32 : 20); }
    // A field of the address width.
    void PokeAddress(std::uint64_t at, std::uint64_t value);
};

TElfImage MakeElf(const TBytes& block, const TElfOptions& options = {});

struct TPeOptions {
    bool Wide = true; // PE32+, else PE32
    std::uint32_t Type = 16;
    std::uint32_t NameId = 1;
    std::uint32_t Language = 0x0415;
};

// One section ".rsrc" holding the resource directory: type, name and language level, each
// with one entry, then the data entry and the block.
struct TPeImage {
    TBytes Bytes;
    std::uint64_t CoffAt = 0;
    std::uint64_t OptionalAt = 0;
    std::uint64_t SectionAt = 0;   // the section header
    std::uint64_t ResourceAt = 0;  // the resource directory's file offset
    std::uint64_t NamesDirAt = 0;  // the name level, from ResourceAt
    std::uint64_t LanguagesDirAt = 0;
    std::uint64_t DataEntryAt = 0;
    std::uint32_t SectionRva = 0;

    std::uint64_t ResourceDirectoryAt(bool wide) const { return OptionalAt + (wide ? 112 : 96) + 16; }
};

TPeImage MakePe(const TBytes& block, const TPeOptions& options = {});

// An opener that gives bytes in place of the disk for every path; the n-th open gets the n-th
// bytes, the last ones repeating (a file that changes between the two steps of a read). Its
// copies count their opens together.
class TBytesOpener {
public:
    explicit TBytesOpener(std::vector<TBytes> versions);
    std::unique_ptr<TExecutableFile> operator()(const std::string& path) const;
    int Opens() const { return *opens_; }

private:
    std::shared_ptr<const std::vector<TBytes>> versions_;
    std::shared_ptr<int> opens_;
};

} // namespace vinta::test
