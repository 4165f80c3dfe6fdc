#pragma once
// The bytes of an executable as the version functions read them: a file on disk read piecewise
// (an executable can be large and only its headers and one block matter), or bytes in memory
// that stand for a file.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vinta {

class TExecutableFile {
public:
    virtual ~TExecutableFile() = default;
    virtual std::uint64_t Size() const = 0;
    // Copies count bytes at offset into out; false unless all of them are inside the file and
    // could be read.
    virtual bool ReadAt(std::uint64_t offset, void* out, std::size_t count) const = 0;

    // Helpers over ReadAt; fields of the executable formats are little- or big-endian.
    bool ReadU16(std::uint64_t offset, bool bigEndian, std::uint16_t& value) const;
    bool ReadU32(std::uint64_t offset, bool bigEndian, std::uint32_t& value) const;
    bool ReadU64(std::uint64_t offset, bool bigEndian, std::uint64_t& value) const;
};

// A regular file opened for reading; null when the path names no readable regular file.
std::unique_ptr<TExecutableFile> OpenExecutableFile(const std::string& path);
// Bytes that stand for a file; they are copied.
std::unique_ptr<TExecutableFile> ExecutableFileFromBytes(std::span<const std::uint8_t> bytes);

// How the version functions open a path: OpenExecutableFile, the disk, unless the caller
// reads from another source.
using TExecutableOpener = std::function<std::unique_ptr<TExecutableFile>(const std::string& path)>;

} // namespace vinta
