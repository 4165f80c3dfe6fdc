#include "analysis/Descriptor.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <unistd.h>

namespace vinta {

void TDescriptor::Reset()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

TDescriptor OpenPath(const std::string& path, int flags)
{
    flags |= O_CLOEXEC;
    if (path.size() < PATH_MAX) {
        TDescriptor fd(::open(path.c_str(), flags));
        if (fd.Valid() || errno != ENAMETOOLONG)
            return fd;
    }
    // Pieces that end with a "/" and are shorter than PATH_MAX, each opened from the folder
    // before it; a name is at most NAME_MAX bytes, so every piece holds at least one.
    TDescriptor folder;
    std::size_t pos = 0;
    for (;;) {
        const int at = folder.Valid() ? folder.Get() : AT_FDCWD;
        if (path.size() - pos < PATH_MAX)
            return TDescriptor(::openat(at, path.c_str() + pos, flags));
        const std::size_t cut = path.rfind('/', pos + PATH_MAX - 2);
        if (cut == std::string::npos || cut < pos) {
            errno = ENAMETOOLONG;
            return {};
        }
        const std::string piece = path.substr(pos, cut + 1 - pos);
        TDescriptor next(::openat(at, piece.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!next.Valid())
            return {};
        folder = std::move(next);
        pos = cut + 1;
    }
}

} // namespace vinta
