// TVersion over whole executables: ours, built with the block, and blocks built here.
#include "base/Failure.h"
#include "lib/TwVersion.h"
#include "platform/version/VersionBlock.h"
#include "support/TempDir.h"
#include "support/VersionImages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

namespace vinta::test {
namespace {

// Every field, so that one comparison shows what a read changed.
std::vector<std::string> Fields(const TVersion& v)
{
    return {std::to_string(v.Major), std::to_string(v.Minor), std::to_string(v.Release), std::to_string(v.Build),
            v.CompanyName, v.FileDescription, v.FileVersion, v.InternalName, v.LegalCopyright, v.LegalTrademarks,
            v.OriginalFileName, v.ProductName, v.ProductVersion, v.Comments};
}

// The block our build puts into the program.
const std::vector<std::string> kProgramFields = {
    "1", "0", "1", "6", "Tarnwick", "VINTA", "1.0.1.6", "VINTA", "", "", "VINTA", "VINTA-Tarnwick", "1.00.1", ""};

TVersionBlockContent Content(std::optional<std::vector<std::uint8_t>> fixed,
                             std::vector<TVersionBlockContent::TStringTable> tables,
                             std::vector<std::pair<std::uint16_t, std::uint16_t>> translations)
{
    TVersionBlockContent content;
    content.Fixed = std::move(fixed);
    content.Tables = std::move(tables);
    content.Translations = std::move(translations);
    return content;
}

TVersionBlockContent::TStringTable Table(std::string key, std::vector<std::pair<std::string, std::string>> values)
{
    return {std::move(key), std::move(values)};
}

// An object that a first read has filled, so that a later read shows what it changes.
TVersion Filled()
{
    TTempDir dir;
    const TBytes block = BlockBytes(Content(FixedBlock(7, 6, 5, 4),
                                            {Table("041504E2", {{"CompanyName", "A"}, {"FileDescription", "B"},
                                                                {"FileVersion", "C"}, {"InternalName", "D"},
                                                                {"LegalCopyright", "E"}, {"LegalTrademarks", "F"},
                                                                {"OriginalFileName", "G"}, {"ProductName", "H"},
                                                                {"ProductVersion", "I"}, {"Comments", "J"}})},
                                            {{0x0415, 0x04E2}}));
    TVersion version;
    version.ReadFrom(dir.Write("first", AsString(MakeElf(block).Bytes)));
    return version;
}

const std::vector<std::string> kFilledFields = {"7", "6", "5", "4", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J"};

TEST(VersionReader, TheRunningExecutableCarriesTheProgramBlock)
{
    TVersion version;
    version.Read("");
    EXPECT_EQ(Fields(version), kProgramFields);

    TVersion byPath;
    byPath.ReadFrom(std::filesystem::read_symlink("/proc/self/exe").string());
    EXPECT_EQ(Fields(byPath), kProgramFields);
}

// Run by CTest with the desktop program's path when the build has that program.
TEST(DesktopProgram, CarriesTheProgramBlock)
{
    const char* program = std::getenv("VINTA_APP_EXE");
    if (!program)
        GTEST_SKIP() << "VINTA_APP_EXE names no program";
    TVersion version;
    version.ReadFrom(program);
    EXPECT_EQ(Fields(version), kProgramFields);
}

TEST(VersionReader, AFileWithoutABlockChangesNothing)
{
    TTempDir dir;
    TElfOptions otherSection;
    otherSection.SectionName = ".comment";
    const TBytes block = BlockBytes(Content(FixedBlock(1, 2, 3, 4), {}, {}));
    TPeOptions iconOnly;
    iconOnly.Type = 3;
    const std::string fifo = dir.Path() + "/pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::vector<std::string> paths = {
        dir.Path() + "/missing",
        dir.Path(),
        fifo,
        dir.Write("empty", ""),
        dir.Write("text.txt", "VS_VERSION_INFO is only text here\n"),
        dir.Write("other-section", AsString(MakeElf(block, otherSection).Bytes)),
        dir.Write("icon-only.exe", AsString(MakePe(block, iconOnly).Bytes)),
        dir.Write("empty-section", AsString(MakeElf({}).Bytes)),
    };
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        TVersion version = Filled();
        EXPECT_NO_THROW(version.ReadFrom(path));
        EXPECT_EQ(Fields(version), kFilledFields);
    }
    TVersion fresh;
    fresh.ReadFrom(paths[0]);
    EXPECT_EQ(Fields(fresh), (std::vector<std::string>{"0", "0", "0", "0", "", "", "", "", "", "", "", "", "", ""}));
}

TEST(VersionReader, ABlockThatCannotBeReadRaisesTheErrorAndChangesNothing)
{
    TTempDir dir;
    const TBytes block = BlockBytes(Content(FixedBlock(1, 2, 3, 4), {Table("041504E2", {{"CompanyName", "X"}})},
                                            {{0x0415, 0x04E2}}));

    TElfImage pastSection = MakeElf(block);
    Poke16(pastSection.Bytes, pastSection.BlockOffset, static_cast<std::uint16_t>(block.size() + 4));
    TElfImage outsideFile = MakeElf(block);
    outsideFile.PokeAddress(outsideFile.OffsetAt(2), outsideFile.Bytes.size() - 8);
    TElfOptions noBits;
    noBits.NoBits = true;
    TElfImage hugeSection = MakeElf(block);
    hugeSection.PokeAddress(hugeSection.SizeAt(2), std::uint64_t{1} << 40);
    TElfImage otherRoot = MakeElf(block);
    Poke16(otherRoot.Bytes, otherRoot.BlockOffset + 6, 'W');
    TPeImage dataOutside = MakePe(block);
    Poke32(dataOutside.Bytes, dataOutside.ResourceAt + dataOutside.DataEntryAt, 0x7000);
    TPeImage dataTooLong = MakePe(block);
    Poke32(dataTooLong.Bytes, dataTooLong.ResourceAt + dataTooLong.DataEntryAt + 4, 0x10000);

    const std::vector<std::pair<std::string, TBytes>> files = {
        {"root-past-section", pastSection.Bytes},
        {"section-outside-file", outsideFile.Bytes},
        {"section-without-contents", MakeElf(block, noBits).Bytes},
        {"section-too-large", hugeSection.Bytes},
        {"root-not-version-info", otherRoot.Bytes},
        {"resource-outside-sections.exe", dataOutside.Bytes},
        {"resource-past-section.exe", dataTooLong.Bytes},
    };
    for (const auto& [name, bytes] : files) {
        SCOPED_TRACE(name);
        const std::string path = dir.Write(name, AsString(bytes));
        TVersion version = Filled();
        try {
            version.ReadFrom(path);
            ADD_FAILURE() << "no error";
        } catch (const EVersionInfoError& error) {
            EXPECT_EQ(std::string(error.what()), "Cannot retrieve Version Information for " + path);
        }
        EXPECT_EQ(Fields(version), kFilledFields);
    }
}

TEST(VersionReader, AFileCutShortBetweenSizeAndCopyRaisesTheError)
{
    const TBytes whole = MakeElf(BlockBytes(Content(FixedBlock(1, 2, 3, 4), {}, {}))).Bytes;
    TElfImage cut = MakeElf(BlockBytes(Content(FixedBlock(1, 2, 3, 4), {}, {})));
    cut.Bytes.resize(cut.BlockOffset + 10);
    TVersion version = Filled();
    const TBytesOpener opener({whole, cut.Bytes});
    // The default read names the running executable.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    try {
        version.Read("", opener);
        ADD_FAILURE() << "no error";
    } catch (const EVersionInfoError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot retrieve Version Information for " + self);
    }
    EXPECT_EQ(opener.Opens(), 2);
    EXPECT_EQ(Fields(version), kFilledFields);
}

TEST(VersionReader, OnlyTheFirstTranslationCounts)
{
    TTempDir dir;
    const TBytes block = BlockBytes(
        Content(FixedBlock(1, 2, 3, 4),
                {Table("040904B0", {{"CompanyName", "Second"}, {"Comments", "only under the second"}}),
                 Table("041504E2", {{"CompanyName", "First"}})},
                {{0x0415, 0x04E2}, {0x0409, 0x04B0}}));
    TVersion version = Filled();
    version.ReadFrom(dir.Write("two", AsString(MakeElf(block).Bytes)));
    EXPECT_EQ(Fields(version),
              (std::vector<std::string>{"1", "2", "3", "4", "First", "", "", "", "", "", "", "", "", ""}));
}

TEST(VersionReader, NumbersComeOnlyFromAFixedBlockOfExactly52Bytes)
{
    TTempDir dir;
    std::vector<std::uint8_t> longer = FixedBlock(1, 2, 3, 4);
    longer.resize(56, 0);
    std::vector<std::uint8_t> shorter = FixedBlock(1, 2, 3, 4);
    shorter.resize(48);
    struct TCase {
        std::string Name;
        std::optional<std::vector<std::uint8_t>> Fixed;
        std::vector<std::string> Numbers;
    };
    const std::vector<TCase> cases = {
        {"exact", FixedBlock(65535, 0, 40000, 1), {"65535", "0", "40000", "1"}},
        {"56-bytes", longer, {"7", "6", "5", "4"}},
        {"48-bytes", shorter, {"7", "6", "5", "4"}},
        {"none", std::nullopt, {"7", "6", "5", "4"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TBytes block =
            BlockBytes(Content(c.Fixed, {Table("041504E2", {{"ProductName", "P"}})}, {{0x0415, 0x04E2}}));
        TVersion version = Filled();
        version.ReadFrom(dir.Write(c.Name, AsString(MakeElf(block).Bytes)));
        std::vector<std::string> expected = c.Numbers;
        for (const char* text : {"", "", "", "", "", "", "", "P", "", ""})
            expected.push_back(text);
        EXPECT_EQ(Fields(version), expected);
    }
}

TEST(VersionReader, WithoutATranslationListTheTextsAreEmpty)
{
    TTempDir dir;
    const TBytes block = BlockBytes(Content(FixedBlock(3, 1, 4, 1), {Table("041504E2", {{"CompanyName", "X"}})}, {}));
    TVersion version = Filled();
    version.ReadFrom(dir.Write("no-translation", AsString(MakeElf(block).Bytes)));
    EXPECT_EQ(Fields(version),
              (std::vector<std::string>{"3", "1", "4", "1", "", "", "", "", "", "", "", "", "", ""}));
}

TEST(VersionReader, TextsComeBackAsUtf8ThroughWindows1250)
{
    TTempDir dir;
    const TBytes block = BlockBytes(Content(
        FixedBlock(1, 0, 0, 0),
        {Table("041504E2", {{"CompanyName", "Zakład Łódź"},
                            {"ProductName", "Żółw € ść"},
                            {"Comments", "日本 ok"},
                            {"FileDescription", std::string("cut\0here", 8)}})},
        {{0x0415, 0x04E2}}));
    TVersion version;
    version.ReadFrom(dir.Write("polish", AsString(MakeElf(block).Bytes)));
    EXPECT_EQ(version.CompanyName, "Zakład Łódź");
    EXPECT_EQ(version.ProductName, "Żółw € ść");
    // The code page has no such letters; the 8-bit functions give "?" for each.
    EXPECT_EQ(version.Comments, "?? ok");
    EXPECT_EQ(version.FileDescription, "cut");
}

TEST(VersionReader, KeyNamesMatchRegardlessOfLetterCase)
{
    TTempDir dir;
    const TBytes block = BlockBytes(Content(
        FixedBlock(1, 0, 0, 0), {Table("041504e2", {{"ORIGINALFILENAME", "upper"}, {"companyname", "lower"}})},
        {{0x0415, 0x04E2}}));
    TVersion version;
    version.ReadFrom(dir.Write("case", AsString(MakeElf(block).Bytes)));
    EXPECT_EQ(version.OriginalFileName, "upper");
    EXPECT_EQ(version.CompanyName, "lower");
}

TEST(VersionReader, ASecondReadReplacesTheTextsAndKeepsNumbersWithoutAFixedBlock)
{
    TTempDir dir;
    const TBytes first = BlockBytes(Content(FixedBlock(2, 4, 6, 8),
                                            {Table("041504E2", {{"CompanyName", "One"}, {"Comments", "first"}})},
                                            {{0x0415, 0x04E2}}));
    const TBytes second = BlockBytes(
        Content(std::nullopt, {Table("041504E2", {{"CompanyName", "Two"}, {"ProductName", "second"}})},
                {{0x0415, 0x04E2}}));
    TVersion version;
    version.ReadFrom(dir.Write("first", AsString(MakeElf(first).Bytes)));
    version.ReadFrom(dir.Write("second.exe", AsString(MakePe(second).Bytes)));
    EXPECT_EQ(Fields(version),
              (std::vector<std::string>{"2", "4", "6", "8", "Two", "", "", "", "", "", "", "second", "", ""}));
}

TEST(VersionReader, QueriesAndFixedInfoWorkOnABlockInMemory)
{
    TVersionBlockContent content = Content(FixedBlock(9, 8, 7, 6), {Table("0415FDE9", {{"InternalName", "mem"}})},
                                           {{0x0415, 0xFDE9}});
    const TVersionBlock block = TVersionBlock::FromBytes(BlockBytes(content));
    TVersion version;
    EXPECT_EQ(version.QueryStringValue(block, "InternalName"), "mem");
    EXPECT_EQ(version.QueryStringValue(block, "Comments"), "");
    version.ReadFixedInfo(block);
    EXPECT_EQ(Fields(version), (std::vector<std::string>{"9", "8", "7", "6", "", "", "", "", "", "", "", "", "", ""}));
}

} // namespace
} // namespace vinta::test
