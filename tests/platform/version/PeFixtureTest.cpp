// PE files made by the resource compiler of binutils-mingw-w64 from resource scripts of ours,
// and our block held against the compiler's.
#include "lib/TwVersion.h"
#include "platform/version/VersionInfoApi.h"
#include "support/VersionImages.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vinta::test {
namespace {

TBytes CopiedBlock(const std::string& path)
{
    std::uint32_t handle = 0;
    const std::uint32_t size = GetFileVersionInfoSizeA(path, &handle);
    TBytes block(size);
    if (size == 0 || !GetFileVersionInfoA(path, handle, size, block.data()))
        return {};
    return block;
}

#if defined(VINTA_PE_FIXTURE) && defined(VINTA_PE_PROGRAM_FIXTURE)

TEST(PeFixture, TheResourceCompilersBlockIsRead)
{
    TVersion version;
    version.ReadFrom(VINTA_PE_FIXTURE);
    EXPECT_EQ(version.Major, 2);
    EXPECT_EQ(version.Minor, 3);
    EXPECT_EQ(version.Release, 40000);
    EXPECT_EQ(version.Build, 5);
    // The table's key is "041504e2": found under the upper-case key the reader asks for.
    EXPECT_EQ(version.CompanyName, "Zakład Łódź");
    EXPECT_EQ(version.FileDescription, "Próbka zasobu wersji");
    EXPECT_EQ(version.FileVersion, "2.3.40000.5");
    EXPECT_EQ(version.OriginalFileName, "probka.exe");
    EXPECT_EQ(version.ProductName, "Żółw €");
    EXPECT_EQ(version.Comments, "?? ok");
    // Only under the second translation.
    EXPECT_EQ(version.LegalTrademarks, "");
    EXPECT_EQ(version.InternalName, "");
}

TEST(PeFixture, OurBlockIsTheResourceCompilersByteForByte)
{
    const TBytes ours = ReadFileBytes(VINTA_VERSION_BLOCK_FILE);
    ASSERT_FALSE(ours.empty());
    EXPECT_EQ(CopiedBlock(VINTA_PE_PROGRAM_FIXTURE), ours);
    // And the section of a program our build made holds it unchanged.
    EXPECT_EQ(CopiedBlock(std::filesystem::read_symlink("/proc/self/exe").string()), ours);
}

#else

TEST(PeFixture, NeedsTheMingwResourceCompiler)
{
    GTEST_SKIP() << "x86_64-w64-mingw32-windres and -ld were not found when the build was configured";
}

#endif

} // namespace
} // namespace vinta::test
