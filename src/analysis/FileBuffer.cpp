#include "analysis/FileBuffer.h"

#include "analysis/Descriptor.h"
#include "base/Failure.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace vinta {

bool TFileBuffer::Reserve(std::size_t size, std::size_t keep)
{
    if (size <= capacity_)
        return true;
    if (size > limit_)
        return false;
    // No exception: a failure here is the file's, and is told as such.
    std::unique_ptr<char[]> bigger(new (std::nothrow) char[size]);
    if (!bigger)
        return false;
    if (keep > 0)
        std::memcpy(bigger.get(), data_.get(), keep);
    data_ = std::move(bigger);
    capacity_ = size;
    return true;
}

TDescriptor TFileBuffer::Open(const std::string& path, int flags)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0)
        return OpenPath(path, flags);
    const std::string_view folder(path.data(), slash);
    if (!folderFd_.Valid() || folder != folder_) {
        folder_.assign(folder);
        folderFd_ = OpenPath(folder_, O_PATH | O_DIRECTORY);
    }
    if (!folderFd_.Valid())
        return OpenPath(path, flags);
    return TDescriptor(::openat(folderFd_.Get(), path.c_str() + slash + 1, flags | O_CLOEXEC));
}

std::string_view TFileBuffer::Load(const std::string& path)
{
    // Non-blocking, so that a pipe put in place of a listed file cannot hang the open.
    const TDescriptor fd = Open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    struct stat st {};
    if (!fd.Valid() || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode))
        throw EInOutError(path);
    // One byte more than the size, to see a file that grew since fstat. The old bytes are let
    // go first, so that the file may take all the memory there is.
    const auto size = static_cast<std::size_t>(st.st_size);
    if (size + 1 > capacity_) {
        Release();
        if (size == std::numeric_limits<std::size_t>::max() || !Reserve(size + 1, 0))
            throw EOutOfMemory(path);
    }
    std::size_t filled = 0;
    for (;;) {
        if (filled == capacity_) {
            // The file grew while it was read.
            const std::size_t grown = capacity_ > limit_ / 2 ? limit_ : capacity_ * 2;
            if (grown <= capacity_ || !Reserve(grown, filled))
                throw EOutOfMemory(path);
        }
        const std::size_t asked = capacity_ - filled;
        const ssize_t n = ::read(fd.Get(), data_.get() + filled, asked);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw EInOutError(path);
        }
        filled += static_cast<std::size_t>(n);
        // A regular file gives less than asked only at its end: no read more to learn that.
        if (static_cast<std::size_t>(n) < asked)
            break;
    }
    return {data_.get(), filled};
}

} // namespace vinta
