// Takes the files of a list out of the page cache, so that the next read of them comes from the
// disk: vinta-bench-evict LIST, LIST holding the paths ended by NUL bytes (find -print0).
// Written-back pages only leave the cache, so each file's own dirty pages are written first.
// Needs no privilege, unlike dropping the whole cache. Prints how many kilobytes of the files
// the cache still holds afterwards, which is 0 where the file system follows the advice.
#include <sys/mman.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The pages of the open file the cache still holds, in bytes.
std::size_t ResidentBytes(int fd, off_t size)
{
    if (size == 0)
        return 0;
    void* map = mmap(nullptr, static_cast<std::size_t>(size), PROT_READ, MAP_SHARED, fd, 0);
    if (map == MAP_FAILED)
        return 0;
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::vector<unsigned char> pages((static_cast<std::size_t>(size) + page - 1) / page);
    std::size_t resident = 0;
    if (mincore(map, static_cast<std::size_t>(size), pages.data()) == 0)
        for (const unsigned char p : pages)
            resident += (p & 1) ? page : 0;
    munmap(map, static_cast<std::size_t>(size));
    return resident;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: vinta-bench-evict LIST\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "vinta-bench-evict: cannot read %s\n", argv[1]);
        return 1;
    }
    std::size_t resident = 0;
    int failed = 0;
    for (std::string path; std::getline(in, path, '\0');) {
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            ++failed;
            continue;
        }
        // Its dirty pages written out, without the flush of the disk's own cache that
        // fdatasync would add to every file.
        sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
        const off_t size = lseek(fd, 0, SEEK_END);
        if (posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED) != 0)
            ++failed;
        resident += ResidentBytes(fd, size);
        close(fd);
    }
    std::printf("%zu\n", resident / 1024);
    if (failed) {
        std::fprintf(stderr, "vinta-bench-evict: %d files could not be evicted\n", failed);
        return 1;
    }
    return 0;
}
