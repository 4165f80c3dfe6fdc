#include "export/FileWriter.h"

#include "base/Failure.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace vinta {
namespace {

// The file that a name stands for: a symbolic link is replaced by what it names, so that
// renaming over it keeps the link. A dangling link is replaced itself.
std::string ResolvedTarget(const std::string& fileName)
{
    struct stat status {};
    if (::lstat(fileName.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
        return fileName;
    char* real = ::realpath(fileName.c_str(), nullptr);
    if (!real)
        return fileName;
    std::string target(real);
    std::free(real);
    return target;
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

// The temporary file while it is written: closed and removed unless it has been renamed.
class TTemporaryFile {
public:
    TTemporaryFile(const std::string& folder, const std::string& fileName)
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            path_ = TemporaryName(folder);
            fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ >= 0 || errno != EEXIST)
                break;
        }
        if (fd_ < 0)
            throw EWriteError::CannotCreate(fileName, errno);
    }
    ~TTemporaryFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (!renamed_)
            ::unlink(path_.c_str());
    }
    TTemporaryFile(const TTemporaryFile&) = delete;
    TTemporaryFile& operator=(const TTemporaryFile&) = delete;

    int Fd() const { return fd_; }
    const std::string& Path() const { return path_; }
    // Closes the file; false with errno set where the system reports a late write error.
    bool Close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }
    void Renamed() { renamed_ = true; }

private:
    std::string path_;
    int fd_ = -1;
    bool renamed_ = false;
};

void WriteAll(int fd, std::string_view bytes, const std::string& fileName)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw EWriteError::CannotWrite(fileName, errno);
        }
        done += static_cast<std::size_t>(n);
    }
}

// A device or a pipe is written in place: renaming over it would put a plain file in its stead.
void WriteInPlace(const std::string& target, std::string_view bytes, const std::string& fileName)
{
    const int fd = ::open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        throw EWriteError::CannotCreate(fileName, errno);
    try {
        WriteAll(fd, bytes, fileName);
    } catch (...) {
        ::close(fd);
        throw;
    }
    if (::close(fd) != 0)
        throw EWriteError::CannotWrite(fileName, errno);
}

} // namespace

void WriteWholeFile(const std::string& fileName, std::string_view bytes)
{
    const std::string target = ResolvedTarget(fileName);
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists) {
        if (S_ISDIR(existing.st_mode))
            throw EWriteError::CannotCreate(fileName, EISDIR);
        if (!S_ISREG(existing.st_mode)) {
            WriteInPlace(target, bytes, fileName);
            return;
        }
        // The rename would replace a file that we may not write; refuse as a direct write would.
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
            throw EWriteError::CannotCreate(fileName, errno);
    }
    std::string folder = std::filesystem::path(target).parent_path().string();
    if (folder.empty())
        folder = ".";

    TTemporaryFile file(folder, fileName);
    if (exists && ::fchmod(file.Fd(), existing.st_mode & 07777) != 0)
        throw EWriteError::CannotWrite(fileName, errno);
    WriteAll(file.Fd(), bytes, fileName);
    // On the disk before it takes the name, so that a crash leaves the old file or the new one.
    if (::fsync(file.Fd()) != 0 && errno != EINVAL)
        throw EWriteError::CannotWrite(fileName, errno);
    if (!file.Close())
        throw EWriteError::CannotWrite(fileName, errno);
    if (std::rename(file.Path().c_str(), target.c_str()) != 0)
        throw EWriteError::CannotCreate(fileName, errno);
    file.Renamed();
}

} // namespace vinta
