#pragma once
// Our stand-ins for the Windows version functions, under their names. They read a Windows PE
// executable's version resource or the version section of a Linux ELF executable, from the
// file at the path (never from a loaded program), opened by Open: the disk unless the caller
// names another source.
// Text goes in and comes out as Windows-1250, as the 8-bit functions have it.
#include "platform/version/ExecutableFile.h"
#include "platform/version/VersionBlock.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vinta {

// The largest block copy asked for. A block's own length is 16 bits; a larger section or
// resource is no block that can be read.
inline constexpr std::uint32_t kMaxVersionInfoSize = 0x20000;

// The size in bytes of the buffer that the copy needs; 0 when the file has no version block
// or cannot be opened. handle receives 0, to be passed on to the copy.
std::uint32_t GetFileVersionInfoSizeA(const std::string& fileName, std::uint32_t* handle,
    const TExecutableOpener& Open = OpenExecutableFile);
// Copies the block into data (size bytes, the rest zeroed); false when the file no longer holds
// a block of at most that size, its bytes cannot be read, or they are no version block.
bool GetFileVersionInfoA(const std::string& fileName, std::uint32_t handle, std::uint32_t size, void* data,
    const TExecutableOpener& Open = OpenExecutableFile);
// See TVersionBlock::Query.
bool VerQueryValueA(const TVersionBlock& block, std::string_view subBlock, const void** buffer, std::uint32_t* length);

// The same two steps over a file already open (or bytes standing for one).
std::uint32_t VersionInfoSize(const TExecutableFile& file);
bool CopyVersionInfo(const TExecutableFile& file, std::uint32_t size, void* data);

} // namespace vinta
