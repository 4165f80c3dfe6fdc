#include "support/VersionImages.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace vinta::test {

namespace {

void Poke(TBytes& bytes, std::uint64_t at, std::uint64_t value, int count, bool bigEndian)
{
    if (at + count > bytes.size())
        throw std::out_of_range("poke outside the image");
    for (int i = 0; i < count; ++i) {
        const int shift = 8 * (bigEndian ? count - 1 - i : i);
        bytes[at + i] = static_cast<std::uint8_t>(value >> shift);
    }
}

void PadTo(TBytes& bytes, std::size_t alignment)
{
    while (bytes.size() % alignment != 0)
        bytes.push_back(0);
}

} // namespace

TBytes ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return TBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string AsString(const TBytes& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> FixedBlock(int major, int minor, int release, int build)
{
    TFixedFileInfo info;
    info.FileVersionMS = static_cast<std::uint32_t>(major) << 16 | static_cast<std::uint32_t>(minor);
    info.FileVersionLS = static_cast<std::uint32_t>(release) << 16 | static_cast<std::uint32_t>(build);
    info.ProductVersionMS = 0x00090009;
    info.ProductVersionLS = 0x00090009;
    return info.Bytes();
}

TBytes BlockBytes(const TVersionBlockContent& content)
{
    return WriteVersionNode(VersionTree(content));
}

void Poke16(TBytes& bytes, std::uint64_t at, std::uint16_t value, bool bigEndian)
{
    Poke(bytes, at, value, 2, bigEndian);
}

void Poke32(TBytes& bytes, std::uint64_t at, std::uint32_t value, bool bigEndian)
{
    Poke(bytes, at, value, 4, bigEndian);
}

void Poke64(TBytes& bytes, std::uint64_t at, std::uint64_t value, bool bigEndian)
{
    Poke(bytes, at, value, 8, bigEndian);
}

void TElfImage::PokeAddress(std::uint64_t at, std::uint64_t value)
{
    if (Wide)
        Poke64(Bytes, at, value, BigEndian);
    else
        Poke32(Bytes, at, static_cast<std::uint32_t>(value), BigEndian);
}

TElfImage MakeElf(const TBytes& block, const TElfOptions& options)
{
    TElfImage image;
    image.Wide = options.Wide;
    image.BigEndian = options.BigEndian;
    const std::uint64_t headerSize = options.Wide ? 64 : 52;
    image.EntrySize = options.Wide ? 64 : 40;
    TBytes& b = image.Bytes;
    b.assign(headerSize, 0);
    const std::uint8_t ident[] = {0x7F, 'E', 'L', 'F', static_cast<std::uint8_t>(options.Wide ? 2 : 1),
                                  static_cast<std::uint8_t>(options.BigEndian ? 2 : 1), 1};
    std::copy(std::begin(ident), std::end(ident), b.begin());

    const std::string names = std::string("\0.shstrtab\0", 11) + options.SectionName + '\0';
    image.NamesOffset = b.size();
    b.insert(b.end(), names.begin(), names.end());
    PadTo(b, 4);
    image.BlockOffset = b.size();
    if (!options.NoBits)
        b.insert(b.end(), block.begin(), block.end());
    PadTo(b, 8);
    image.Table = b.size();
    b.resize(b.size() + 3 * image.EntrySize, 0);

    const bool big = options.BigEndian;
    Poke16(b, 16, 2, big); // an executable
    Poke16(b, 18, options.Wide ? 62 : 3, big);
    Poke32(b, 20, 1, big);
    image.PokeAddress(image.ShOffAt(), image.Table);
    Poke16(b, options.Wide ? 52 : 40, static_cast<std::uint16_t>(headerSize), big);
    Poke16(b, image.ShEntSizeAt(), static_cast<std::uint16_t>(image.EntrySize), big);
    Poke16(b, image.ShNumAt(), options.Escaped ? 0 : 3, big);
    Poke16(b, image.ShStrNdxAt(), options.Escaped ? 0xFFFF : 1, big);
    if (options.Escaped) {
        image.PokeAddress(image.SizeAt(0), 3);
        Poke32(b, image.Table + (options.Wide ? 40 : 24), 1, big);
    }
    Poke32(b, image.NameAt(1), 1, big);
    Poke32(b, image.TypeAt(1), 3, big); // names
    image.PokeAddress(image.OffsetAt(1), image.NamesOffset);
    image.PokeAddress(image.SizeAt(1), names.size());
    Poke32(b, image.NameAt(2), 11, big);
    Poke32(b, image.TypeAt(2), options.NoBits ? 8 : 1, big);
    image.PokeAddress(image.OffsetAt(2), image.BlockOffset);
    image.PokeAddress(image.SizeAt(2), block.size());
    return image;
}

TPeImage MakePe(const TBytes& block, const TPeOptions& options)
{
    TPeImage image;
    TBytes& b = image.Bytes;
    b.assign(0x40, 0);
    b[0] = 'M';
    b[1] = 'Z';
    Poke32(b, 0x3C, 0x40);
    const char signature[] = {'P', 'E', 0, 0};
    b.insert(b.end(), std::begin(signature), std::end(signature));
    image.CoffAt = b.size();
    b.resize(b.size() + 20, 0);
    image.OptionalAt = b.size();
    const std::uint16_t optionalSize = options.Wide ? 240 : 224;
    b.resize(b.size() + optionalSize, 0);
    image.SectionAt = b.size();
    b.resize(b.size() + 40, 0);
    PadTo(b, 0x200);

    Poke16(b, image.CoffAt, options.Wide ? 0x8664 : 0x14C);
    Poke16(b, image.CoffAt + 2, 1);
    Poke16(b, image.CoffAt + 16, optionalSize);
    Poke16(b, image.CoffAt + 18, 0x22);
    Poke16(b, image.OptionalAt, options.Wide ? 0x20B : 0x10B);
    Poke32(b, image.OptionalAt + (options.Wide ? 108 : 92), 16);

    // The resource directory: three one-entry levels, the data entry, the block.
    image.SectionRva = 0x1000;
    image.ResourceAt = b.size();
    image.NamesDirAt = 0x18;
    image.LanguagesDirAt = 0x30;
    image.DataEntryAt = 0x48;
    const std::uint64_t blockAt = 0x58;
    TBytes r(blockAt, 0);
    const std::uint32_t levels[3][2] = {{options.Type, 0x80000000u | 0x18},
                                         {options.NameId, 0x80000000u | 0x30},
                                         {options.Language, 0x48}};
    for (int i = 0; i < 3; ++i) {
        const std::uint64_t at = static_cast<std::uint64_t>(i) * 0x18;
        Poke16(r, at + 14, 1);
        Poke32(r, at + 16, levels[i][0]);
        Poke32(r, at + 20, levels[i][1]);
    }
    Poke32(r, image.DataEntryAt, image.SectionRva + static_cast<std::uint32_t>(blockAt));
    Poke32(r, image.DataEntryAt + 4, static_cast<std::uint32_t>(block.size()));
    r.insert(r.end(), block.begin(), block.end());
    const std::uint32_t virtualSize = static_cast<std::uint32_t>(r.size());
    PadTo(r, 0x200);
    b.insert(b.end(), r.begin(), r.end());

    const char name[8] = {'.', 'r', 's', 'r', 'c'};
    std::copy(std::begin(name), std::end(name), b.begin() + static_cast<std::ptrdiff_t>(image.SectionAt));
    Poke32(b, image.SectionAt + 8, virtualSize);
    Poke32(b, image.SectionAt + 12, image.SectionRva);
    Poke32(b, image.SectionAt + 16, static_cast<std::uint32_t>(r.size()));
    Poke32(b, image.SectionAt + 20, static_cast<std::uint32_t>(image.ResourceAt));
    Poke32(b, image.ResourceDirectoryAt(options.Wide), image.SectionRva);
    Poke32(b, image.ResourceDirectoryAt(options.Wide) + 4, virtualSize);
    return image;
}

TBytesOpener::TBytesOpener(std::vector<TBytes> versions)
    : versions_(std::make_shared<const std::vector<TBytes>>(std::move(versions))), opens_(std::make_shared<int>(0))
{
}

std::unique_ptr<TExecutableFile> TBytesOpener::operator()(const std::string& /*path*/) const
{
    const std::size_t index = std::min<std::size_t>(static_cast<std::size_t>((*opens_)++), versions_->size() - 1);
    return ExecutableFileFromBytes((*versions_)[index]);
}

} // namespace vinta::test
