#include "analysis/FileSearch.h"

#include "analysis/Descriptor.h"
#include "base/Clock.h"
#include "tables/DepartmentTotals.h"
#include "tables/FileList.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace vinta {
namespace {

struct TEntry {
    std::string name;
    bool folder = false;
    std::optional<TCivilDateTime> writeTime; // set for the candidate files only
};

char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Reads a folder's entries whole before any of them is searched, through a listing of its own
// that is closed at once.
void ListFolder(int folder, std::vector<TEntry>& entries)
{
    DIR* dir = ::fdopendir(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
    if (!dir)
        return;
    const int fd = ::dirfd(dir);
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view name = e->d_name;
        if (name == "." || name == "..")
            continue;
        unsigned char type = e->d_type;
        if (type == DT_UNKNOWN) {
            struct stat st {};
            if (::fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            type = S_ISDIR(st.st_mode) ? DT_DIR : S_ISLNK(st.st_mode) ? DT_LNK : DT_REG;
        }
        if (type == DT_DIR) {
            entries.push_back({std::string(name), true, std::nullopt});
        } else if (HasTxtExtension(name)) {
            // The file's own time, through a link to it; a link to a folder, a dangling link and
            // anything but a regular file are passed over.
            struct stat st {};
            if (::fstatat(fd, e->d_name, &st, 0) != 0 || !S_ISREG(st.st_mode))
                continue;
            if (const auto writeTime = DosWriteTime(st.st_mtim.tv_sec))
                entries.push_back({std::string(name), false, writeTime});
        }
    }
    ::closedir(dir);
}

// The folders on the way down keep their descriptors open while their sub-folders are searched,
// up to this many; deeper ones give theirs up and come back through "..", so that however deep
// the tree, only so many descriptors are open.
constexpr std::size_t kHeldFolders = 64;

// A folder is known by its device and inode; a bind mount can show a folder inside itself.
struct TFolderId {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const TFolderId&) const = default;
};

struct TFolderIdHash {
    std::size_t operator()(const TFolderId& id) const
    {
        return std::hash<std::uint64_t>{}(static_cast<std::uint64_t>(id.inode) * 0x9E3779B97F4A7C15ULL ^
                                          static_cast<std::uint64_t>(id.device));
    }
};

std::optional<TFolderId> IdOf(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return std::nullopt;
    return TFolderId{st.st_dev, st.st_ino};
}

// One folder on the way down: its descriptor (given up where the way is deep), its path with a
// trailing "/", its entries and the next of them to take.
struct TFolderVisit {
    TDescriptor fd;
    std::string prefix;
    TFolderId id;
    std::vector<TEntry> entries;
    std::size_t next = 0;
};

} // namespace

bool HasTxtExtension(std::string_view name)
{
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || name.size() - dot != 4)
        return false;
    return AsciiLower(name[dot + 1]) == 't' && AsciiLower(name[dot + 2]) == 'x' &&
           AsciiLower(name[dot + 3]) == 't';
}

std::optional<TCivilDateTime> DosWriteTime(std::time_t seconds)
{
    auto civil = LocalCivilTime(seconds, 0);
    if (!civil || civil->year < 1980 || civil->year > 2107)
        return std::nullopt;
    civil->second -= civil->second % 2;
    return civil;
}

TFileSearch::TFileSearch(TRegionalSettings settings, std::string rootFolder)
    : settings_(std::move(settings)), root_(std::move(rootFolder))
{
}

void TFileSearch::SearchFiles(const std::string& selectedFolder, TFileList& files,
                              TDepartmentTotals& totals, const TDateWindow& window)
{
    files.ResizeRecords(0);
    totals.ResizeRecords(0);
    SearchFolder(selectedFolder, files, window);
}

void TFileSearch::SearchFolder(const std::string& folder, TFileList& files, const TDateWindow& window)
{
    std::string prefix = folder.empty() ? root_ : folder;
    if (prefix.empty() || prefix.back() != '/')
        prefix += '/';
    TDescriptor fd = OpenPath(prefix, O_RDONLY | O_DIRECTORY);
    const std::optional<TFolderId> rootId = fd.Valid() ? IdOf(fd.Get()) : std::nullopt;
    if (!rootId)
        return;
    // Depth first without recursion, so that no tree is too deep for the stack; each folder is
    // opened relative to its parent, so that no path is too long for the system.
    std::vector<TFolderVisit> path;
    std::unordered_set<TFolderId, TFolderIdHash> onPath = {*rootId};
    path.push_back({std::move(fd), std::move(prefix), *rootId, {}, 0});
    ListFolder(path.back().fd.Get(), path.back().entries);
    while (!path.empty()) {
        TFolderVisit& visit = path.back();
        if (visit.next == visit.entries.size()) {
            const TDescriptor done = std::move(visit.fd);
            onPath.erase(visit.id);
            path.pop_back();
            // A parent that gave up its descriptor takes it back through "..", where that still
            // is the parent; otherwise its remaining sub-folders are lost, its files are not.
            if (!path.empty() && !path.back().fd.Valid() && done.Valid()) {
                TDescriptor parent(::openat(done.Get(), "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
                if (parent.Valid() && IdOf(parent.Get()) == path.back().id)
                    path.back().fd = std::move(parent);
            }
            continue;
        }
        const TEntry& entry = visit.entries[visit.next++];
        if (entry.folder) {
            if (!visit.fd.Valid())
                continue;
            // A folder replaced by a link meanwhile is not followed; a folder that is its own
            // ancestor through a bind mount is not searched again.
            TDescriptor sub(::openat(visit.fd.Get(), entry.name.c_str(),
                                     O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
            const std::optional<TFolderId> id = sub.Valid() ? IdOf(sub.Get()) : std::nullopt;
            if (!id || !onPath.insert(*id).second)
                continue;
            if (path.size() >= kHeldFolders)
                visit.fd.Reset();
            std::string subPrefix = visit.prefix + entry.name + '/';
            path.push_back({std::move(sub), std::move(subPrefix), *id, {}, 0});
            ListFolder(path.back().fd.Get(), path.back().entries);
            continue;
        }
        if (!window.Contains(EncodeDateTime(*entry.writeTime)))
            continue;
        const int r = files.CountRecords();
        files.ResizeRecords(r + 1);
        files.WriteCell(r, TFileList::kFileName, entry.name);
        files.WriteCell(r, TFileList::kWriteTime, FormatDateTimeText(*entry.writeTime, settings_));
        files.WriteCell(r, TFileList::kFullPath, visit.prefix + entry.name);
    }
}

} // namespace vinta
