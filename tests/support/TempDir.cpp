#include "support/TempDir.h"

#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>
#include <vector>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>

namespace vinta::test {

TTempDir::TTempDir()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/vinta-test-XXXXXX";
    if (!::mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

namespace {

// Removes a tree one folder at a time, each opened relative to its parent and left through "..",
// so that neither the length of the paths nor the number of open descriptors limits its depth.
// Permissions are given back on the way down.
void RemoveTree(const std::string& root)
{
    int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    std::vector<std::string> names; // of the folders from the root down to the current one
    for (;;) {
        std::string sub;
        if (DIR* dir = ::fdopendir(::fcntl(fd, F_DUPFD_CLOEXEC, 0))) {
            while (const dirent* e = ::readdir(dir)) {
                const std::string name = e->d_name;
                if (name == "." || name == "..")
                    continue;
                struct stat st {};
                if (::fstatat(fd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(st.st_mode)) {
                    sub = name;
                    break;
                }
                ::unlinkat(fd, name.c_str(), 0);
            }
            ::closedir(dir);
        }
        if (!sub.empty()) {
            // Opened up so that it can be entered; where that fails, the openat below fails too.
            if (::fchmodat(fd, sub.c_str(), 0700, 0) != 0) {
            }
            const int child = ::openat(fd, sub.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child < 0) {
                // A folder that can be neither entered nor removed ends the removal, rather than
                // being met again and again.
                if (::unlinkat(fd, sub.c_str(), AT_REMOVEDIR) != 0)
                    break;
                continue;
            }
            names.push_back(sub);
            ::close(fd);
            fd = child;
            continue;
        }
        if (names.empty())
            break;
        const int parent = ::openat(fd, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        if (parent < 0)
            return;
        ::unlinkat(parent, names.back().c_str(), AT_REMOVEDIR);
        names.pop_back();
        fd = parent;
    }
    ::close(fd);
    ::rmdir(root.c_str());
}

} // namespace

TTempDir::~TTempDir()
{
    RemoveTree(path_);
}

std::string TTempDir::MakeFolder(const std::string& relative) const
{
    const std::string path = path_ + "/" + relative;
    std::filesystem::create_directories(path);
    return path;
}

std::string TTempDir::Write(const std::string& relative, const std::string& bytes) const
{
    const std::filesystem::path path = path_ + "/" + relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
}

std::string TTempDir::WriteDeep(int depth, const std::string& folder, const std::string& name,
                                const std::string& bytes, std::time_t writeTime) const
{
    int fd = ::open(path_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::string full = path_;
    for (int i = 0; i < depth && fd >= 0; ++i) {
        ::mkdirat(fd, folder.c_str(), 0700);
        const int next = ::openat(fd, folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        fd = next;
        full += "/" + folder;
    }
    if (fd < 0)
        throw std::runtime_error("cannot make the folders of " + name);
    const int file = ::openat(fd, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ::close(fd);
    if (file < 0)
        throw std::runtime_error("cannot create " + name);
    const bool written = ::write(file, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    const timespec times[2] = {{writeTime, 0}, {writeTime, 0}};
    const bool timed = ::futimens(file, times) == 0;
    ::close(file);
    if (!written || !timed)
        throw std::runtime_error("cannot write " + name);
    return full + "/" + name;
}

std::time_t LocalSeconds(int year, int month, int day, int hour, int minute, int second)
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

void SetWriteTime(const std::string& path, int year, int month, int day, int hour, int minute, int second)
{
    const timespec times[2] = {{LocalSeconds(year, month, day, hour, minute, second), 0},
                               {LocalSeconds(year, month, day, hour, minute, second), 0}};
    if (::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
        throw std::runtime_error("utimensat failed on " + path);
}

} // namespace vinta::test
