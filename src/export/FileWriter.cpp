#include "export/FileWriter.h"

#include "base/Failure.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace vinta {
namespace {

// As many links as the system follows in one name before it gives up.
constexpr int kMaxLinks = 40;

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

// The file that a name stands for: symbolic links followed, a dangling one too, so that a link
// stays a link and the file it names is written (or created).
std::string FollowLinks(const std::string& fileName)
{
    std::string path = fileName;
    for (int links = 0;; ++links) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return path;
        if (links == kMaxLinks)
            throw EWriteError::CannotCreate(fileName, ELOOP);
        std::string target(static_cast<std::size_t>(status.st_size) + 1, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0)
            throw EWriteError::CannotCreate(fileName, errno);
        if (static_cast<std::size_t>(length) == target.size()) // changed under us: read it again
            continue;
        target.resize(static_cast<std::size_t>(length));
        path = target.front() == '/' ? target : FolderOf(path) + "/" + target;
    }
}

std::string TemporaryName(const std::string& folder)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device random;
    std::string name = folder + "/.vinta-export-";
    for (int i = 0; i < 4; ++i) {
        const unsigned value = random();
        for (int shift = 0; shift < 32; shift += 4)
            name += kHex[(value >> shift) & 0xF];
    }
    return name + ".tmp";
}

// Gives an open file a name: where the process may, straight from its descriptor; otherwise
// through /proc, which any process may.
bool LinkOpenFile(int fd, const std::string& name)
{
    if (::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0)
        return true;
    if (errno == EEXIST)
        return false;
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
}

// The new contents while they are written: a file without a name (O_TMPFILE) that gets one only
// once it is complete, so that a killed export leaves nothing; where the file system has no
// such files, a hidden file beside the target, removed on failure.
class TNewFile {
public:
    // Opens the file in the folder; false with errno set where it cannot be created.
    bool Open(const std::string& folder)
    {
        folder_ = folder;
        fd_ = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd_ >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
            return fd_ >= 0;
        for (int attempt = 0; attempt < 100; ++attempt) {
            path_ = TemporaryName(folder);
            fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ >= 0 || errno != EEXIST)
                break;
        }
        if (fd_ < 0)
            path_.clear();
        return fd_ >= 0;
    }
    ~TNewFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!path_.empty() && !linked_)
            ::unlink(path_.c_str());
    }
    TNewFile() = default;
    TNewFile(const TNewFile&) = delete;
    TNewFile& operator=(const TNewFile&) = delete;

    int Fd() const { return fd_; }

    // Gives the complete file the target's name, replacing a file of that name where replace is
    // set. False with errno set where the system refuses.
    bool LinkAs(const std::string& target, bool replace)
    {
        if (path_.empty()) {
            if (!replace && LinkOpenFile(fd_, target))
                return linked_ = true;
            if (!replace && errno != EEXIST)
                return false;
            // A name for the moment of the rename only: nothing is written while it exists.
            for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
                const std::string name = TemporaryName(folder_);
                if (LinkOpenFile(fd_, name))
                    path_ = name;
                else if (errno != EEXIST)
                    return false;
            }
            if (path_.empty())
                return false;
        }
        if (std::rename(path_.c_str(), target.c_str()) != 0)
            return false;
        return linked_ = true;
    }

private:
    std::string folder_;
    std::string path_; // the hidden name, while there is one
    int fd_ = -1;
    bool linked_ = false;
};

// Writes all bytes; false with errno set where the system refuses.
bool WriteAll(int fd, std::string_view bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// On the disk before it counts as written, so that a crash leaves the old file or the new one.
// A device or a pipe has nothing to flush (EINVAL).
bool Flush(int fd)
{
    return ::fsync(fd) == 0 || errno == EINVAL;
}

bool RunsOutOfRoom(int error)
{
    return error == ENOSPC || error == EDQUOT;
}

// Truncates the file and writes it; a failure from here on leaves what was written.
void WriteInPlace(const std::string& target, std::string_view bytes, const std::string& fileName)
{
    const int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        throw EWriteError::CannotCreate(fileName, errno);
    const bool written = WriteAll(fd, bytes) && Flush(fd);
    const int error = errno;
    if (::close(fd) != 0 && written)
        throw EWriteError::CannotWrite(fileName, errno);
    if (!written)
        throw EWriteError::CannotWrite(fileName, error);
}

// A file that the rename can replace without losing anything of it: one link (another name
// would keep the old contents), our own (a new file would be ours), no extended attributes
// (an access list or a label that a new file would not have).
bool ReplaceableByRename(const std::string& target, const struct stat& existing)
{
    if (existing.st_nlink != 1 || existing.st_uid != ::geteuid())
        return false;
    const ssize_t attributes = ::listxattr(target.c_str(), nullptr, 0);
    return attributes == 0 || (attributes < 0 && errno == ENOTSUP);
}

// The new contents beside the file, then renamed over it, with its group and permissions. False
// where this cannot be done without a loss and the file is to be written in place instead:
// the folder takes no new file, the group or the permissions cannot be kept, or the disk has
// no room for both files while the new contents fit in the old file's room.
bool ReplaceByRename(const std::string& target, std::string_view bytes, const std::string& fileName,
                     const struct stat& existing)
{
    TNewFile file;
    if (!file.Open(FolderOf(target)))
        return false;
    struct stat created {};
    if (::fstat(file.Fd(), &created) != 0 ||
        (created.st_gid != existing.st_gid && ::fchown(file.Fd(), static_cast<uid_t>(-1), existing.st_gid) != 0))
        return false;
    if (::fchmod(file.Fd(), existing.st_mode & 07777) != 0)
        return false;
    if (!WriteAll(file.Fd(), bytes) || !Flush(file.Fd())) {
        const int error = errno;
        if (RunsOutOfRoom(error) && bytes.size() <= static_cast<std::size_t>(existing.st_size))
            return false;
        throw EWriteError::CannotWrite(fileName, error);
    }
    return file.LinkAs(target, true);
}

void WriteNewFile(const std::string& target, std::string_view bytes, const std::string& fileName)
{
    TNewFile file;
    if (!file.Open(FolderOf(target)))
        throw EWriteError::CannotCreate(fileName, errno);
    if (!WriteAll(file.Fd(), bytes) || !Flush(file.Fd()))
        throw EWriteError::CannotWrite(fileName, errno);
    if (!file.LinkAs(target, false))
        throw EWriteError::CannotCreate(fileName, errno);
}

} // namespace

void WriteWholeFile(const std::string& fileName, std::string_view bytes)
{
    const std::string target = FollowLinks(fileName);
    struct stat existing {};
    if (::stat(target.c_str(), &existing) != 0) {
        if (errno != ENOENT)
            throw EWriteError::CannotCreate(fileName, errno);
        WriteNewFile(target, bytes, fileName);
        return;
    }
    if (S_ISDIR(existing.st_mode))
        throw EWriteError::CannotCreate(fileName, EISDIR);
    if (S_ISREG(existing.st_mode)) {
        // A file that we may not write is refused, as writing it in place would be.
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
            throw EWriteError::CannotCreate(fileName, errno);
        if (ReplaceableByRename(target, existing) && ReplaceByRename(target, bytes, fileName, existing))
            return;
    }
    // A device or a pipe has no old contents to keep, and renaming over it would put a plain
    // file in its stead.
    WriteInPlace(target, bytes, fileName);
}

} // namespace vinta
