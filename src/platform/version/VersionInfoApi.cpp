#include "platform/version/VersionInfoApi.h"

#include "platform/version/VersionLocator.h"

#include <algorithm>
#include <cstring>

namespace vinta {

std::uint32_t VersionInfoSize(const TExecutableFile& file)
{
    const std::optional<TBlockPlace> place = LocateVersionBlock(file);
    if (!place)
        return 0;
    // A block larger than any copy is still there; the copy then fails on it.
    return static_cast<std::uint32_t>(std::min<std::uint64_t>(place->Size, kMaxVersionInfoSize));
}

bool CopyVersionInfo(const TExecutableFile& file, std::uint32_t size, void* data)
{
    if (!data || size == 0)
        return false;
    const std::optional<TBlockPlace> place = LocateVersionBlock(file);
    if (!place || !place->InFile || place->Size == 0 || place->Size > size)
        return false;
    auto* bytes = static_cast<std::uint8_t*>(data);
    std::memset(bytes, 0, size);
    if (!file.ReadAt(place->Offset, bytes, static_cast<std::size_t>(place->Size)))
        return false;
    return TVersionBlock::IsVersionBlock({bytes, static_cast<std::size_t>(place->Size)});
}

std::uint32_t GetFileVersionInfoSizeA(const std::string& fileName, std::uint32_t* handle,
    const TExecutableOpener& Open)
{
    if (handle)
        *handle = 0;
    const std::unique_ptr<TExecutableFile> file = Open(fileName);
    return file ? VersionInfoSize(*file) : 0;
}

bool GetFileVersionInfoA(const std::string& fileName, std::uint32_t /*handle*/, std::uint32_t size, void* data,
    const TExecutableOpener& Open)
{
    const std::unique_ptr<TExecutableFile> file = Open(fileName);
    return file && CopyVersionInfo(*file, size, data);
}

bool VerQueryValueA(const TVersionBlock& block, std::string_view subBlock, const void** buffer, std::uint32_t* length)
{
    return block.Query(subBlock, buffer, length);
}

} // namespace vinta
