// Finding the block in ELF and PE files, honest and hostile: a block, no block, or a block that
// cannot be copied, and never a read outside the file or a walk that does not end.
#include "platform/version/VersionBlock.h"
#include "platform/version/VersionInfoApi.h"
#include "support/TempDir.h"
#include "support/VersionImages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace vinta::test {
namespace {

enum class TOutcome { Block, NoBlock, CopyFails };

std::ostream& operator<<(std::ostream& out, TOutcome outcome)
{
    return out << (outcome == TOutcome::Block ? "block" : outcome == TOutcome::NoBlock ? "no block" : "copy fails");
}

// Both steps of a read over the bytes; the copy when there is one.
TOutcome Read(const TBytes& file, TBytes* copy = nullptr)
{
    const auto executable = ExecutableFileFromBytes(file);
    const std::uint32_t size = VersionInfoSize(*executable);
    if (size == 0)
        return TOutcome::NoBlock;
    EXPECT_LE(size, kMaxVersionInfoSize);
    TBytes buffer(size);
    if (!CopyVersionInfo(*executable, size, buffer.data()))
        return TOutcome::CopyFails;
    EXPECT_TRUE(TVersionBlock::IsVersionBlock(buffer));
    if (copy)
        *copy = buffer;
    return TOutcome::Block;
}

TBytes Block()
{
    TVersionBlockContent content;
    content.Fixed = FixedBlock(1, 2, 3, 4);
    content.Tables = {{"041504E2", {{"CompanyName", "Firma"}}}};
    content.Translations = {{0x0415, 0x04E2}};
    return BlockBytes(content);
}

TEST(ExecutableFile, EveryKindOfElfGivesItsSection)
{
    const TBytes block = Block();
    for (const bool wide : {false, true})
        for (const bool big : {false, true})
            for (const bool escaped : {false, true}) {
                SCOPED_TRACE(testing::Message() << "wide " << wide << " big-endian " << big << " escaped " << escaped);
                TElfOptions options;
                options.Wide = wide;
                options.BigEndian = big;
                options.Escaped = escaped;
                TBytes copy;
                EXPECT_EQ(Read(MakeElf(block, options).Bytes, &copy), TOutcome::Block);
                EXPECT_EQ(copy, block);
            }
}

TEST(ExecutableFile, BothKindsOfPeGiveTheirResource)
{
    const TBytes block = Block();
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide);
        TPeOptions options;
        options.Wide = wide;
        TBytes copy;
        EXPECT_EQ(Read(MakePe(block, options).Bytes, &copy), TOutcome::Block);
        EXPECT_EQ(copy, block);
    }
    // Another name than VS_VERSION_INFO is taken when that one is missing; another type is not.
    TPeOptions otherName;
    otherName.NameId = 7;
    EXPECT_EQ(Read(MakePe(block, otherName).Bytes), TOutcome::Block);
    TPeOptions icon;
    icon.Type = 3;
    EXPECT_EQ(Read(MakePe(block, icon).Bytes), TOutcome::NoBlock);
}

TEST(ExecutableFile, HostileElfHeaders)
{
    const TBytes block = Block();
    // Past the end of the file and of any block, and still an address of the 32-bit class.
    const std::uint64_t huge = 0xF0000000u;
    struct TCase {
        std::string Name;
        std::function<void(TElfImage&)> Change;
        TOutcome Expected;
    };
    const std::vector<TCase> cases = {
        {"intact", [](TElfImage&) {}, TOutcome::Block},
        {"unknown class", [](TElfImage& e) { e.Bytes[4] = 3; }, TOutcome::NoBlock},
        {"unknown byte order", [](TElfImage& e) { e.Bytes[5] = 0; }, TOutcome::NoBlock},
        {"no section table", [](TElfImage& e) { e.PokeAddress(e.ShOffAt(), 0); }, TOutcome::NoBlock},
        {"table past the end", [&](TElfImage& e) { e.PokeAddress(e.ShOffAt(), huge); }, TOutcome::NoBlock},
        {"table running past the end", [](TElfImage& e) { e.PokeAddress(e.ShOffAt(), e.Table + 8); },
         TOutcome::NoBlock},
        {"entries too small", [](TElfImage& e) { Poke16(e.Bytes, e.ShEntSizeAt(), 8); }, TOutcome::NoBlock},
        {"too many sections", [](TElfImage& e) { Poke16(e.Bytes, e.ShNumAt(), 0xFFFE); }, TOutcome::NoBlock},
        {"escaped count too large",
         [&](TElfImage& e) {
             Poke16(e.Bytes, e.ShNumAt(), 0);
             e.PokeAddress(e.SizeAt(0), huge);
         },
         TOutcome::NoBlock},
        {"name table index past the table", [](TElfImage& e) { Poke16(e.Bytes, e.ShStrNdxAt(), 3); },
         TOutcome::NoBlock},
        {"name table past the end", [&](TElfImage& e) { e.PokeAddress(e.OffsetAt(1), huge); }, TOutcome::NoBlock},
        {"name past the name table", [](TElfImage& e) { Poke32(e.Bytes, e.NameAt(2), 0xFFFFFFF0u); },
         TOutcome::NoBlock},
        {"name cut by the name table's end", [](TElfImage& e) { e.PokeAddress(e.SizeAt(1), 20); }, TOutcome::NoBlock},
        {"longer name", [](TElfImage& e) { e.Bytes[e.NamesOffset + 11 + 14] = 'x'; }, TOutcome::NoBlock},
        {"empty section", [](TElfImage& e) { e.PokeAddress(e.SizeAt(2), 0); }, TOutcome::NoBlock},
        {"section past the end", [&](TElfImage& e) { e.PokeAddress(e.OffsetAt(2), huge); }, TOutcome::CopyFails},
        {"section wrapping round",
         [](TElfImage& e) { e.PokeAddress(e.OffsetAt(2), ~std::uint64_t{0} - 3); }, TOutcome::CopyFails},
        {"section larger than any block", [&](TElfImage& e) { e.PokeAddress(e.SizeAt(2), huge); }, TOutcome::CopyFails},
        {"section without contents", [](TElfImage& e) { Poke32(e.Bytes, e.TypeAt(2), 8); }, TOutcome::CopyFails},
        {"section shorter than its block", [&](TElfImage& e) { e.PokeAddress(e.SizeAt(2), block.size() - 2); },
         TOutcome::CopyFails},
    };
    for (const bool wide : {false, true})
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.Name + (wide ? " (64-bit)" : " (32-bit)"));
            TElfOptions options;
            options.Wide = wide;
            TElfImage image = MakeElf(block, options);
            c.Change(image);
            EXPECT_EQ(Read(image.Bytes), c.Expected);
        }
}

TEST(ExecutableFile, HostilePeHeaders)
{
    const TBytes block = Block();
    struct TCase {
        std::string Name;
        std::function<void(TPeImage&)> Change;
        TOutcome Expected;
    };
    const auto dir = [](TPeImage& p, std::uint64_t at) { return p.ResourceAt + at; };
    const std::vector<TCase> cases = {
        {"intact", [](TPeImage&) {}, TOutcome::Block},
        {"header past the end", [](TPeImage& p) { Poke32(p.Bytes, 0x3C, 0xFFFFFFF0u); }, TOutcome::NoBlock},
        {"no PE signature", [](TPeImage& p) { p.Bytes[0x41] = 'X'; }, TOutcome::NoBlock},
        {"unknown optional header", [](TPeImage& p) { Poke16(p.Bytes, p.OptionalAt, 0x107); }, TOutcome::NoBlock},
        {"too few directories", [](TPeImage& p) { Poke32(p.Bytes, p.OptionalAt + 108, 2); }, TOutcome::NoBlock},
        {"optional header too short", [](TPeImage& p) { Poke16(p.Bytes, p.CoffAt + 16, 100); }, TOutcome::NoBlock},
        {"section table past the end", [](TPeImage& p) { Poke16(p.Bytes, p.CoffAt + 2, 0xFFFF); }, TOutcome::NoBlock},
        {"no resources", [](TPeImage& p) { Poke32(p.Bytes, p.ResourceDirectoryAt(true), 0); }, TOutcome::NoBlock},
        {"resources outside every section",
         [](TPeImage& p) { Poke32(p.Bytes, p.ResourceDirectoryAt(true), 0x9000); }, TOutcome::NoBlock},
        {"section past the end", [](TPeImage& p) { Poke32(p.Bytes, p.SectionAt + 20, 0x7FFFFFF0u); },
         TOutcome::NoBlock},
        {"directory counts past the section", [&](TPeImage& p) { Poke16(p.Bytes, dir(p, 14), 0xFFFF); },
         TOutcome::NoBlock},
        {"empty directory", [&](TPeImage& p) { Poke16(p.Bytes, dir(p, 14), 0); }, TOutcome::NoBlock},
        {"type entry names data", [&](TPeImage& p) { Poke32(p.Bytes, dir(p, 20), 0x48); }, TOutcome::NoBlock},
        {"named type entry", [&](TPeImage& p) { Poke32(p.Bytes, dir(p, 16), 0x80000010u); }, TOutcome::NoBlock},
        // Directories that point back at themselves or at the root.
        {"name level loops to the root", [&](TPeImage& p) { Poke32(p.Bytes, dir(p, 20), 0x80000000u); },
         TOutcome::NoBlock},
        {"language level loops to itself",
         [&](TPeImage& p) { Poke32(p.Bytes, dir(p, p.NamesDirAt + 20), 0x80000000u | p.NamesDirAt); },
         TOutcome::NoBlock},
        {"language entry names a directory",
         [&](TPeImage& p) { Poke32(p.Bytes, dir(p, p.LanguagesDirAt + 20), 0x80000000u); }, TOutcome::NoBlock},
        {"directory past the section",
         [&](TPeImage& p) { Poke32(p.Bytes, dir(p, 20), 0x80000000u | 0x7FFFFFF0u); }, TOutcome::NoBlock},
        {"data entry past the section",
         [&](TPeImage& p) { Poke32(p.Bytes, dir(p, p.LanguagesDirAt + 20), 0x7FFFFFF8u); }, TOutcome::NoBlock},
        {"empty resource", [&](TPeImage& p) { Poke32(p.Bytes, dir(p, p.DataEntryAt + 4), 0); }, TOutcome::NoBlock},
        {"data outside every section", [&](TPeImage& p) { Poke32(p.Bytes, dir(p, p.DataEntryAt), 0x50000); },
         TOutcome::CopyFails},
        {"data past its section", [&](TPeImage& p) { Poke32(p.Bytes, dir(p, p.DataEntryAt + 4), 0x1000); },
         TOutcome::CopyFails},
        {"data larger than any block", [&](TPeImage& p) { Poke32(p.Bytes, dir(p, p.DataEntryAt + 4), 0xFFFFFFFFu); },
         TOutcome::CopyFails},
        {"data shorter than its block", [&](TPeImage& p) { Poke32(p.Bytes, dir(p, p.DataEntryAt + 4), 40); },
         TOutcome::CopyFails},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TPeImage image = MakePe(block);
        c.Change(image);
        EXPECT_EQ(Read(image.Bytes), c.Expected);
    }
}

// Every single byte of a small file set to 0 and to FF: whatever the outcome, the reads stay
// inside the file and a copy that succeeds holds a block.
TEST(ExecutableFile, EveryByteChangedIsReadSafely)
{
    const TBytes block = Block();
    for (const TBytes& original : {MakeElf(block).Bytes, MakePe(block).Bytes}) {
        int blocks = 0;
        for (std::size_t at = 0; at < original.size(); ++at)
            for (const std::uint8_t value : {0x00, 0xFF}) {
                TBytes changed = original;
                changed[at] = value;
                if (Read(changed) == TOutcome::Block)
                    ++blocks;
            }
        // Most bytes (padding, unused header fields) do not matter.
        EXPECT_GT(blocks, static_cast<int>(original.size()));
    }
}

TEST(ExecutableFile, EveryCutOfAnExecutableIsReadSafely)
{
    const TBytes self = ReadFileBytes(std::filesystem::read_symlink("/proc/self/exe").string());
    TBytes whole;
    ASSERT_EQ(Read(self, &whole), TOutcome::Block);
    // The section header table is at the end of our ELF files, so every cut loses the block.
    for (std::size_t i = 0; i < 64; ++i) {
        const std::size_t size = self.size() - 1 - i * (self.size() / 64);
        SCOPED_TRACE(size);
        EXPECT_EQ(Read(TBytes(self.begin(), self.begin() + static_cast<std::ptrdiff_t>(size))), TOutcome::NoBlock);
    }
    // In a PE file the block's own end decides.
    const TPeImage pe = MakePe(Block());
    const std::uint64_t blockEnd = pe.ResourceAt + 0x58 + Block().size();
    for (std::size_t size = 0; size <= pe.Bytes.size(); ++size) {
        SCOPED_TRACE(size);
        const TBytes cut(pe.Bytes.begin(), pe.Bytes.begin() + static_cast<std::ptrdiff_t>(size));
        const TOutcome outcome = Read(cut);
        if (size >= blockEnd)
            EXPECT_EQ(outcome, TOutcome::Block);
        else if (size >= pe.ResourceAt + pe.DataEntryAt + 8)
            EXPECT_EQ(outcome, TOutcome::CopyFails);
        else
            EXPECT_EQ(outcome, TOutcome::NoBlock);
    }
}

TEST(ExecutableFile, OnlyRegularFilesAreOpened)
{
    TTempDir dir;
    EXPECT_EQ(OpenExecutableFile(dir.Path()), nullptr);
    EXPECT_EQ(OpenExecutableFile(dir.Path() + "/missing"), nullptr);
    EXPECT_EQ(OpenExecutableFile(""), nullptr);
    EXPECT_EQ(OpenExecutableFile("/dev/zero"), nullptr);
    const auto file = OpenExecutableFile(dir.Write("five", "12345"));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->Size(), 5u);
    char bytes[5] = {};
    EXPECT_TRUE(file->ReadAt(1, bytes, 4));
    EXPECT_EQ(std::string(bytes, 4), "2345");
    EXPECT_FALSE(file->ReadAt(2, bytes, 4));
    EXPECT_FALSE(file->ReadAt(~std::uint64_t{0}, bytes, 2));
}

} // namespace
} // namespace vinta::test
