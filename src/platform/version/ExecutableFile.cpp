#include "platform/version/ExecutableFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vinta {

namespace {

std::uint64_t FromBytes(const std::uint8_t* bytes, std::size_t count, bool bigEndian)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = bigEndian ? i : count - 1 - i;
        value = (value << 8) | bytes[at];
    }
    return value;
}

class TDiskFile final : public TExecutableFile {
public:
    TDiskFile(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
    ~TDiskFile() override { ::close(fd_); }
    TDiskFile(const TDiskFile&) = delete;
    TDiskFile& operator=(const TDiskFile&) = delete;

    std::uint64_t Size() const override { return size_; }

    bool ReadAt(std::uint64_t offset, void* out, std::size_t count) const override
    {
        if (offset > size_ || count > size_ - offset)
            return false;
        auto* to = static_cast<char*>(out);
        while (count > 0) {
            const ssize_t got = ::pread(fd_, to, count, static_cast<off_t>(offset));
            if (got < 0 && errno == EINTR)
                continue;
            // Fewer bytes than the size promised: the file was cut short meanwhile.
            if (got <= 0)
                return false;
            to += got;
            offset += static_cast<std::uint64_t>(got);
            count -= static_cast<std::size_t>(got);
        }
        return true;
    }

private:
    int fd_;
    std::uint64_t size_;
};

class TMemoryFile final : public TExecutableFile {
public:
    explicit TMemoryFile(std::span<const std::uint8_t> bytes) : bytes_(bytes.begin(), bytes.end()) {}

    std::uint64_t Size() const override { return bytes_.size(); }

    bool ReadAt(std::uint64_t offset, void* out, std::size_t count) const override
    {
        if (offset > bytes_.size() || count > bytes_.size() - offset)
            return false;
        if (count > 0)
            std::memcpy(out, bytes_.data() + offset, count);
        return true;
    }

private:
    std::vector<std::uint8_t> bytes_;
};

} // namespace

bool TExecutableFile::ReadU16(std::uint64_t offset, bool bigEndian, std::uint16_t& value) const
{
    std::uint8_t bytes[2];
    if (!ReadAt(offset, bytes, sizeof bytes))
        return false;
    value = static_cast<std::uint16_t>(FromBytes(bytes, sizeof bytes, bigEndian));
    return true;
}

bool TExecutableFile::ReadU32(std::uint64_t offset, bool bigEndian, std::uint32_t& value) const
{
    std::uint8_t bytes[4];
    if (!ReadAt(offset, bytes, sizeof bytes))
        return false;
    value = static_cast<std::uint32_t>(FromBytes(bytes, sizeof bytes, bigEndian));
    return true;
}

bool TExecutableFile::ReadU64(std::uint64_t offset, bool bigEndian, std::uint64_t& value) const
{
    std::uint8_t bytes[8];
    if (!ReadAt(offset, bytes, sizeof bytes))
        return false;
    value = FromBytes(bytes, sizeof bytes, bigEndian);
    return true;
}

std::unique_ptr<TExecutableFile> OpenExecutableFile(const std::string& path)
{
    // Non-blocking, so that a named pipe given as the path does not wait for a writer; the
    // check for a regular file then turns it away.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return nullptr;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<TDiskFile>(fd, static_cast<std::uint64_t>(info.st_size));
}

std::unique_ptr<TExecutableFile> ExecutableFileFromBytes(std::span<const std::uint8_t> bytes)
{
    return std::make_unique<TMemoryFile>(bytes);
}

} // namespace vinta
