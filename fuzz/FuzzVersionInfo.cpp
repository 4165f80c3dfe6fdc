// The version block reader over a whole file's bytes, which stand for the file on disk: no
// crash, no endless walk, the error exactly when a block is there but its copy fails, and
// numbers and texts that a block can give.
#include "base/Failure.h"
#include "base/Utf8.h"
#include "lib/TwVersion.h"
#include "platform/version/ExecutableFile.h"
#include "platform/version/VersionBlock.h"
#include "platform/version/VersionInfoApi.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <vector>

using namespace vinta;

namespace {

void Check(bool holds, const char* what)
{
    if (!holds) {
        std::fprintf(stderr, "FuzzVersionInfo: %s\n", what);
        std::abort();
    }
}

bool IsUtf8(const std::string& text)
{
    std::size_t pos = 0;
    while (pos < text.size())
        if (!NextCodePoint(text, pos))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);

    // What the two steps give, straight over the bytes.
    const auto file = ExecutableFileFromBytes(bytes);
    const std::uint32_t blockSize = VersionInfoSize(*file);
    Check(blockSize <= kMaxVersionInfoSize, "a size larger than any copy");
    bool copies = false;
    if (blockSize > 0) {
        std::vector<std::uint8_t> buffer(blockSize);
        copies = CopyVersionInfo(*file, blockSize, buffer.data());
        Check(!copies || TVersionBlock::IsVersionBlock(buffer), "a copy that holds no block");
    }

    // The reader, every open of any path getting the bytes.
    TVersion version;
    bool raised = false;
    try {
        version.Read("input", [bytes](const std::string&) { return ExecutableFileFromBytes(bytes); });
    } catch (const EVersionInfoError&) {
        raised = true;
    }
    Check(raised == (blockSize > 0 && !copies), "the error without a failed copy, or a failed copy without it");
    for (const int number : {version.Major, version.Minor, version.Release, version.Build})
        Check(number >= 0 && number <= 0xFFFF, "a version number outside 16 bits");
    for (const std::string* text : {&version.CompanyName, &version.FileDescription, &version.FileVersion,
                                    &version.InternalName, &version.LegalCopyright, &version.LegalTrademarks,
                                    &version.OriginalFileName, &version.ProductName, &version.ProductVersion,
                                    &version.Comments})
        Check(IsUtf8(*text), "a text that is not UTF-8");

    // The bytes taken as a block themselves, for the walk of the keys.
    const TVersionBlock block = TVersionBlock::FromBytes(bytes);
    TVersion direct;
    direct.ReadFixedInfo(block);
    Check(IsUtf8(direct.QueryStringValue(block, "CompanyName")), "a text that is not UTF-8");
    const void* value = nullptr;
    std::uint32_t length = 0;
    if (VerQueryValueA(block, "\\VarFileInfo\\Translation", &value, &length)) {
        // A binary value lies in the block; a text value is a zero-terminated copy of its own.
        const auto* first = static_cast<const std::uint8_t*>(value);
        const bool inBlock = first >= block.Data() && first <= block.Data() + block.Size()
                             && length <= block.Size() - static_cast<std::size_t>(first - block.Data());
        Check(inBlock || std::strlen(static_cast<const char*>(value)) + 1 == length, "a value outside the block");
    }
    return 0;
}
