#include "lib/TwVersion.h"

#include "base/Failure.h"
#include "base/Text1250.h"
#include "platform/version/VersionBlock.h"
#include "platform/version/VersionInfoApi.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace vinta {

namespace {

std::string RunningExecutablePath()
{
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string("/proc/self/exe") : path.string();
}

std::uint32_t LittleEndian32(const void* bytes)
{
    const auto* b = static_cast<const std::uint8_t*>(bytes);
    return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 | std::uint32_t{b[3]} << 24;
}

} // namespace

void TVersion::Read(const std::string& fileName, const TExecutableOpener& Open)
{
    ReadFrom(fileName.empty() ? RunningExecutablePath() : fileName, Open);
}

void TVersion::ReadFrom(const std::string& path, const TExecutableOpener& Open)
{
    std::uint32_t handle = 0;
    const std::uint32_t size = GetFileVersionInfoSizeA(path, &handle, Open);
    if (size == 0)
        return;
    // The block goes when this returns, the error included.
    TVersionBlock block(size);
    if (!GetFileVersionInfoA(path, handle, size, block.Data(), Open))
        throw EVersionInfoError(path);
    // Every query looks up the translation list in the block it is given, so none is kept here.
    CompanyName = QueryStringValue(block, "CompanyName");
    FileDescription = QueryStringValue(block, "FileDescription");
    FileVersion = QueryStringValue(block, "FileVersion");
    InternalName = QueryStringValue(block, "InternalName");
    LegalCopyright = QueryStringValue(block, "LegalCopyright");
    LegalTrademarks = QueryStringValue(block, "LegalTrademarks");
    OriginalFileName = QueryStringValue(block, "OriginalFileName");
    ProductName = QueryStringValue(block, "ProductName");
    ProductVersion = QueryStringValue(block, "ProductVersion");
    Comments = QueryStringValue(block, "Comments");
    ReadFixedInfo(block);
}

std::string TVersion::QueryStringValue(const TVersionBlock& block, std::string_view name) const
{
    const void* list = nullptr;
    std::uint32_t listLength = 0;
    // Without a translation there is no string table to look in.
    if (!VerQueryValueA(block, "\\VarFileInfo\\Translation", &list, &listLength) || listLength < 4)
        return {};
    const std::uint32_t first = LittleEndian32(list);
    char table[32];
    std::snprintf(table, sizeof table, "\\StringFileInfo\\%4.4X%4.4X\\", static_cast<unsigned>(first & 0xFFFF),
                  static_cast<unsigned>(first >> 16));
    const void* value = nullptr;
    std::uint32_t valueLength = 0;
    if (!VerQueryValueA(block, table + EncodeWin1250(name), &value, &valueLength))
        return {};
    const auto* text = static_cast<const char*>(value);
    return DecodeWin1250(std::string_view(text, ::strnlen(text, valueLength)));
}

void TVersion::ReadFixedInfo(const TVersionBlock& block)
{
    const void* info = nullptr;
    std::uint32_t length = 0;
    if (!VerQueryValueA(block, "\\", &info, &length) || length != 52)
        return;
    const std::uint32_t mostSignificant = LittleEndian32(static_cast<const std::uint8_t*>(info) + 8);
    const std::uint32_t leastSignificant = LittleEndian32(static_cast<const std::uint8_t*>(info) + 12);
    Major = static_cast<int>(mostSignificant >> 16);
    Minor = static_cast<int>(mostSignificant & 0xFFFF);
    Release = static_cast<int>(leastSignificant >> 16);
    Build = static_cast<int>(leastSignificant & 0xFFFF);
}

} // namespace vinta
