// The walk of a version block's keys (VerQueryValueA) and the writer that our build and these
// tests make blocks with.
#include "platform/version/VersionBlock.h"
#include "platform/version/VersionInfoApi.h"
#include "support/VersionImages.h"

#include <gtest/gtest.h>

#include <cstring>

namespace vinta::test {
namespace {

TVersionBlockContent Sample()
{
    TVersionBlockContent content;
    content.Fixed = FixedBlock(1, 2, 3, 4);
    content.Tables = {{"041504E2", {{"CompanyName", "Łódź"}, {"Comments", ""}}}};
    content.Translations = {{0x0415, 0x04E2}, {0x0409, 0x04B0}};
    return content;
}

struct TAnswer {
    bool Found = false;
    std::string Bytes;
    std::uint32_t Length = 0;
};

TAnswer Ask(const TVersionBlock& block, std::string_view path, bool text)
{
    TAnswer answer;
    const void* buffer = nullptr;
    answer.Found = VerQueryValueA(block, path, &buffer, &answer.Length);
    if (answer.Found) {
        const auto* bytes = static_cast<const char*>(buffer);
        answer.Bytes = text ? std::string(bytes) : std::string(bytes, answer.Length);
    }
    return answer;
}

TEST(VersionBlock, TheWriterLaysOutANodeAsTheFormatSays)
{
    // Header, key "A" with its zero, padding to 4, the text "B" with its zero.
    const TBytes expected = {16, 0, 2, 0, 1, 0, 'A', 0, 0, 0, 0, 0, 'B', 0, 0, 0};
    EXPECT_EQ(WriteVersionNode(TextNode("A", "B")), expected);
    const TBytes block = BlockBytes(Sample());
    EXPECT_EQ(block[0] | block[1] << 8, static_cast<int>(block.size()));
    EXPECT_TRUE(TVersionBlock::IsVersionBlock(block));
}

TEST(VersionBlock, KeyPathsFindValues)
{
    const TVersionBlock block = TVersionBlock::FromBytes(BlockBytes(Sample()));
    struct TCase {
        std::string Path;
        bool Text;
        TAnswer Expected;
    };
    const std::string fixed = AsString(FixedBlock(1, 2, 3, 4));
    const std::vector<TCase> cases = {
        {"\\", false, {true, fixed, 52}},
        {"", false, {true, fixed, 52}},
        {"\\VarFileInfo\\Translation", false, {true, std::string("\x15\x04\xE2\x04\x09\x04\xB0\x04", 8), 8}},
        {"\\varfileinfo\\TRANSLATION", false, {true, std::string("\x15\x04\xE2\x04\x09\x04\xB0\x04", 8), 8}},
        {"\\StringFileInfo\\041504E2\\CompanyName", true, {true, "\xA3\xF3\x64\x9F", 5}},
        {"\\StringFileInfo\\041504e2\\companyNAME", true, {true, "\xA3\xF3\x64\x9F", 5}},
        {"\\StringFileInfo\\041504E2\\Comments", true, {true, "", 1}},
        {"\\StringFileInfo\\041504E2\\LegalCopyright", true, {}},
        {"\\StringFileInfo\\040904B0\\CompanyName", true, {}},
        {"\\StringFileInfo\\041504E2\\CompanyNam", true, {}},
        {"\\StringFileInfo\\041504E2\\CompanyName\\More", true, {}},
        {"\\VS_VERSION_INFO", false, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Path);
        const TAnswer answer = Ask(block, c.Path, c.Text);
        EXPECT_EQ(answer.Found, c.Expected.Found);
        EXPECT_EQ(answer.Bytes, c.Expected.Bytes);
        EXPECT_EQ(answer.Length, c.Expected.Length);
    }
}

TEST(VersionBlock, ATextValueStaysWhereItWasHandedOut)
{
    const TVersionBlock block = TVersionBlock::FromBytes(BlockBytes(Sample()));
    const void* first = nullptr;
    const void* again = nullptr;
    ASSERT_TRUE(VerQueryValueA(block, "\\StringFileInfo\\041504E2\\CompanyName", &first, nullptr));
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(VerQueryValueA(block, "\\StringFileInfo\\041504E2\\Comments", &again, nullptr));
    ASSERT_TRUE(VerQueryValueA(block, "\\StringFileInfo\\041504E2\\CompanyName", &again, nullptr));
    EXPECT_EQ(first, again);
    EXPECT_STREQ(static_cast<const char*>(first), "\xA3\xF3\x64\x9F");
}

// Blocks whose lengths lie: the walk stays inside the block and ends.
TEST(VersionBlock, MalformedNodesEndTheWalkInsideTheBlock)
{
    const TVersionNode good = VersionTree(Sample());
    const std::string lodz = "\xA3\xF3\x64\x9F";
    struct TCase {
        std::string Name;
        TVersionNode Root;
        bool IsBlock;
        bool FindsTranslation;
        std::optional<std::string> Company;
        bool FindsFixed;
    };
    std::vector<TCase> cases;
    const auto add = [&](std::string name, auto change, bool isBlock, bool translation,
                         std::optional<std::string> company, bool fixed) {
        TVersionNode root = good;
        change(root);
        cases.push_back({std::move(name), std::move(root), isBlock, translation, std::move(company), fixed});
    };
    const auto company = [](TVersionNode& r) -> TVersionNode& { return r.Children[0].Children[0].Children[0]; };
    add("intact", [](TVersionNode&) {}, true, true, lodz, true);
    // A child of length 0 would not move the walk on.
    add("zero-length child", [](TVersionNode& r) { r.Children[0].DeclaredLength = 0; }, true, false, std::nullopt,
        true);
    add("child shorter than a header", [](TVersionNode& r) { r.Children[0].DeclaredLength = 5; }, true, false,
        std::nullopt, true);
    add("child past its parent", [](TVersionNode& r) { r.Children[0].Children[0].DeclaredLength = 0xFFF0; }, true, true,
        std::nullopt, true);
    // The node ends inside its own value: the text is cut to nothing.
    add("odd length", [&](TVersionNode& r) { company(r).DeclaredLength = 31; }, true, true, "", true);
    add("root past the block", [](TVersionNode& r) { r.DeclaredLength = 0xFFFF; }, false, false, std::nullopt, false);
    add("fixed block past the root", [](TVersionNode& r) { r.DeclaredValueLength = 0xFFFF; }, true, false,
        std::nullopt, false);
    add("text value past its node", [&](TVersionNode& r) { company(r).DeclaredValueLength = 0x7FFF; }, true, true,
        lodz, true);
    add("translation past its node", [](TVersionNode& r) { r.Children[1].Children[0].DeclaredValueLength = 200; },
        true, false, lodz, true);
    add("key without its zero", [](TVersionNode& r) { r.Children[1].DeclaredLength = 10; }, true, false, lodz, true);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TBytes bytes = WriteVersionNode(c.Root);
        EXPECT_EQ(TVersionBlock::IsVersionBlock(bytes), c.IsBlock);
        const TVersionBlock block = TVersionBlock::FromBytes(bytes);
        EXPECT_EQ(Ask(block, "\\VarFileInfo\\Translation", false).Found, c.FindsTranslation);
        const TAnswer found = Ask(block, "\\StringFileInfo\\041504E2\\CompanyName", true);
        EXPECT_EQ(found.Found ? std::optional<std::string>(found.Bytes) : std::nullopt, c.Company);
        const TAnswer fixed = Ask(block, "\\", false);
        EXPECT_EQ(fixed.Found && fixed.Length == 52, c.FindsFixed);
    }
}

TEST(VersionBlock, EveryCutOfABlockIsWalkedSafely)
{
    const TBytes whole = BlockBytes(Sample());
    for (std::size_t size = 0; size < whole.size(); ++size) {
        SCOPED_TRACE(size);
        const TBytes cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
        // The root's length no longer fits, so nothing is found.
        EXPECT_FALSE(TVersionBlock::IsVersionBlock(cut));
        EXPECT_FALSE(Ask(TVersionBlock::FromBytes(cut), "\\StringFileInfo\\041504E2\\CompanyName", true).Found);
    }
}

} // namespace
} // namespace vinta::test
