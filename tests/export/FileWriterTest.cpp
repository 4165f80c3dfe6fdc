// Writing a whole file as careful editors do: a finished file or none where a rename loses
// nothing, the file written in place where it would lose something, links followed, the
// failure's text from the system. Permissions do not stop root, so where the tests run as root
// the cases that need them run again in a child that drops to the unprivileged user 65534.
#include "ExportTestSupport.h"
#include "base/Failure.h"
#include "export/ExportShownRows.h"
#include "export/FileWriter.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace vinta;
using namespace vinta::test;

namespace {

// The failure's message, or "" where there was none.
std::string WriteFailure(const std::string& path, const std::string& bytes)
{
    try {
        WriteWholeFile(path, bytes);
    } catch (const EWriteError& e) {
        EXPECT_EQ(e.Path(), path);
        return e.what();
    }
    return "";
}

struct stat Status(const std::string& path)
{
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status;
}

// A small file system of its own, so that a disk can be nearly full; mounting needs root.
class TSmallDisk {
public:
    TSmallDisk(const std::string& folder, const char* size) : folder_(folder)
    {
        mounted_ = ::mount("tmpfs", folder.c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()) == 0;
    }
    ~TSmallDisk()
    {
        if (mounted_)
            ::umount(folder_.c_str());
    }
    TSmallDisk(const TSmallDisk&) = delete;
    TSmallDisk& operator=(const TSmallDisk&) = delete;
    bool Mounted() const { return mounted_; }

private:
    std::string folder_;
    bool mounted_ = false;
};

// Writes in a child process that is killed by SIGKILL once it has written a megabyte: the
// file-size limit raises SIGXFSZ there, whose handler kills the process on the spot, as kill -9
// would, with nothing run after it. Returns whether the child died so.
bool KilledWhileWriting(const std::string& path, std::size_t size)
{
    const pid_t child = ::fork();
    if (child == 0) {
        std::signal(SIGXFSZ, [](int) { ::raise(SIGKILL); });
        const struct rlimit small {1 << 20, 1 << 20};
        ::setrlimit(RLIMIT_FSIZE, &small);
        try {
            WriteWholeFile(path, std::string(size, 'n'));
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

} // namespace

TEST(ExportFile, ReplacesAnExistingFileWholeAndKeepsItsPermissionsAndGroup)
{
    const TTempDir dir;
    const std::string path = dir.Write("raport.xml", std::string(5000, 'o'));
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    // Root may give the file a group of which it is no member; the new file keeps it.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(path.c_str(), 0, 65534), 0);
    }
    const struct stat old = Status(path);
    WriteWholeFile(path, "nowa");
    EXPECT_EQ(ReadBytes(path), "nowa");
    const struct stat status = Status(path);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(status.st_gid, old.st_gid);
    // Our own file of one link: replaced by the rename of a new file.
    EXPECT_NE(status.st_ino, old.st_ino);
    EXPECT_EQ(FolderNames(dir.Path()), (std::vector<std::string>{"raport.xml"}));
}

TEST(ExportFile, ANewFileGetsTheUsualPermissions)
{
    const TTempDir dir;
    const mode_t old = ::umask(022);
    WriteWholeFile(dir.Path() + "/raport.txt", "x");
    ::umask(old);
    struct stat status {};
    ASSERT_EQ(::stat((dir.Path() + "/raport.txt").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0644u);
}

TEST(ExportFile, ARelativeNameIsWrittenInTheCurrentFolder)
{
    const TTempDir dir;
    const auto old = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    WriteWholeFile("raport.txt", "x");
    std::filesystem::current_path(old);
    EXPECT_EQ(FolderNames(dir.Path()), (std::vector<std::string>{"raport.txt"}));
}

TEST(ExportFile, ASymbolicLinkStaysALinkToTheNewContents)
{
    const TTempDir dir;
    const std::string real = dir.Write("dane/raport.html", "stara");
    const std::string link = dir.Path() + "/skrót.html";
    std::filesystem::create_symlink(real, link);
    WriteWholeFile(link, "nowa");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(real), "nowa");
    EXPECT_EQ(FolderNames(dir.Path() + "/dane"), (std::vector<std::string>{"raport.html"}));
    // A link to a link, the second relative to its own folder.
    std::filesystem::create_symlink("raport.html", dir.Path() + "/dane/ostatni.html");
    std::filesystem::create_symlink("dane/ostatni.html", dir.Path() + "/pierwszy.html");
    WriteWholeFile(dir.Path() + "/pierwszy.html", "trzecia");
    EXPECT_EQ(ReadBytes(real), "trzecia");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.Path() + "/pierwszy.html"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.Path() + "/dane/ostatni.html"));
}

// A dangling link names the file to create, as an editor that writes through it does.
TEST(ExportFile, ADanglingLinkCreatesTheFileItNames)
{
    const TTempDir dir;
    dir.MakeFolder("dane");
    std::filesystem::create_symlink("dane/nowy.xls", dir.Path() + "/skrót.xls");
    std::filesystem::create_symlink("skrót.xls", dir.Path() + "/drugi.xls");
    WriteWholeFile(dir.Path() + "/drugi.xls", "nowa");
    EXPECT_EQ(ReadBytes(dir.Path() + "/dane/nowy.xls"), "nowa");
    EXPECT_TRUE(std::filesystem::is_symlink(dir.Path() + "/skrót.xls"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir.Path() + "/drugi.xls"));
    EXPECT_EQ(FolderNames(dir.Path() + "/dane"), (std::vector<std::string>{"nowy.xls"}));

    // A link into a folder that does not exist, and links that name each other.
    std::filesystem::create_symlink("brak/nowy.xls", dir.Path() + "/donikąd.xls");
    EXPECT_EQ(WriteFailure(dir.Path() + "/donikąd.xls", "x"),
              "Cannot create file " + dir.Path() + "/donikąd.xls. No such file or directory");
    std::filesystem::create_symlink("b.xls", dir.Path() + "/a.xls");
    std::filesystem::create_symlink("a.xls", dir.Path() + "/b.xls");
    EXPECT_EQ(WriteFailure(dir.Path() + "/a.xls", "x"),
              "Cannot create file " + dir.Path() + "/a.xls. Too many levels of symbolic links");
}

// A second name of the file would keep the old contents after a rename: written in place, the
// two names keep sharing one file.
TEST(ExportFile, AHardLinkedFileIsWrittenInPlace)
{
    const TTempDir dir;
    const std::string path = dir.Write("raport.txt", "stara treść");
    const std::string other = dir.Path() + "/kopia.txt";
    ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
    const struct stat old = Status(path);
    WriteWholeFile(path, "nowa");
    EXPECT_EQ(ReadBytes(path), "nowa");
    EXPECT_EQ(ReadBytes(other), "nowa");
    EXPECT_EQ(Status(path).st_ino, old.st_ino);
    EXPECT_EQ(Status(path).st_nlink, 2u);
    EXPECT_EQ(FolderNames(dir.Path()), (std::vector<std::string>{"kopia.txt", "raport.txt"}));
}

// Root's export over another user's file leaves the file that user's.
TEST(ExportFile, AFileOfAnotherOwnerIsWrittenInPlaceAndKeepsItsOwner)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    const TTempDir dir;
    const std::string path = dir.Write("raport.xls", "stara");
    ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0604), 0);
    const struct stat old = Status(path);
    WriteWholeFile(path, "nowa");
    EXPECT_EQ(ReadBytes(path), "nowa");
    const struct stat status = Status(path);
    EXPECT_EQ(status.st_ino, old.st_ino);
    EXPECT_EQ(status.st_uid, 65534u);
    EXPECT_EQ(status.st_gid, 65534u);
    EXPECT_EQ(status.st_mode & 07777, 0604u);
}

// Extended attributes (an access list among them) would not come along with a new file.
TEST(ExportFile, AFileWithExtendedAttributesIsWrittenInPlace)
{
    const TTempDir dir;
    const std::string path = dir.Write("raport.html", "stara");
    if (::setxattr(path.c_str(), "user.vinta", "1", 1, 0) != 0)
        GTEST_SKIP() << "the temporary folder's file system keeps no user attributes";
    const struct stat old = Status(path);
    WriteWholeFile(path, "nowa");
    EXPECT_EQ(ReadBytes(path), "nowa");
    EXPECT_EQ(Status(path).st_ino, old.st_ino);
    char value[2] = {};
    EXPECT_EQ(::getxattr(path.c_str(), "user.vinta", value, sizeof value), 1);
}

// An export killed half-way, as kill -9 would end it: the new file had no name yet, so nothing
// is left, and a file it was to replace stays whole.
TEST(ExportFile, AnExportKilledHalfWayLeavesNothing)
{
    const TTempDir dir;
    const std::string old = dir.Write("stary.xls", "stara treść");
    EXPECT_TRUE(KilledWhileWriting(dir.Path() + "/nowy.xls", 8 << 20));
    EXPECT_TRUE(KilledWhileWriting(old, 8 << 20));
    EXPECT_EQ(FolderNames(dir.Path()), (std::vector<std::string>{"stary.xls"}));
    EXPECT_EQ(ReadBytes(old), "stara treść");
}

// A disk with room for the new contents but not for both files: a replacement that fits in the
// old file's room is written in place; a larger one fails and the old file stays whole.
TEST(ExportFile, ANearlyFullDiskTakesAReplacementThatFitsInTheOldFilesRoom)
{
    const TTempDir dir;
    const std::string folder = dir.MakeFolder("mały");
    const TSmallDisk disk(folder, "1m");
    if (!disk.Mounted())
        GTEST_SKIP() << "mounting a small file system needs root";
    const std::string path = folder + "/raport.txt";
    const std::string old(600 << 10, 'o');
    WriteWholeFile(path, old);
    WriteWholeFile(path, std::string(500 << 10, 'n'));
    EXPECT_EQ(ReadBytes(path), std::string(500 << 10, 'n'));
    EXPECT_EQ(WriteFailure(path, std::string(700 << 10, 'w')),
              "Cannot write file " + path + ". No space left on device");
    EXPECT_EQ(ReadBytes(path), std::string(500 << 10, 'n'));
    EXPECT_EQ(WriteFailure(folder + "/drugi.txt", std::string(700 << 10, 'w')),
              "Cannot write file " + folder + "/drugi.txt. No space left on device");
    EXPECT_EQ(FolderNames(folder), (std::vector<std::string>{"raport.txt"}));
}

TEST(ExportFile, ADeviceIsWrittenInPlaceNotReplaced)
{
    // Renaming over /dev/null would put a plain file in its stead.
    WriteWholeFile("/dev/null", "x");
    struct stat status {};
    ASSERT_EQ(::stat("/dev/null", &status), 0);
    EXPECT_TRUE(S_ISCHR(status.st_mode));
    // A full disk, as the system reports it.
    EXPECT_EQ(WriteFailure("/dev/full", "x"), "Cannot write file /dev/full. No space left on device");
}

TEST(ExportFile, FailuresNameTheFileAndTheSystemsCauseAndLeaveNothingBehind)
{
    const TTempDir dir;
    dir.MakeFolder("folder.xls");
    dir.Write("plik", "p");
    const struct {
        std::string name;
        std::string cause;
    } cases[] = {
        {"brak/raport.xls", "No such file or directory"},
        {"folder.xls", "Is a directory"},
        {"plik/raport.xls", "Not a directory"},
    };
    for (const auto& c : cases) {
        const std::string path = dir.Path() + "/" + c.name;
        EXPECT_EQ(WriteFailure(path, "x"), "Cannot create file " + path + ". " + c.cause);
        EXPECT_EQ(FolderNames(dir.Path()), (std::vector<std::string>{"folder.xls", "plik"})) << c.name;
    }
    EXPECT_EQ(FolderNames(dir.Path() + "/folder.xls"), std::vector<std::string>{});
    EXPECT_EQ(ReadBytes(dir.Path() + "/plik"), "p");
}

TEST(ExportFile, AWriteThatFailsHalfwayLeavesTheOldFileAndNoTemporaryFile)
{
    // A file-size limit stands in for a full disk: the write fails after the first bytes.
    const TTempDir dir;
    const std::string path = dir.Write("raport.txt", "stara treść");
    TExportTable table = EmptyTotals();
    table.rows.assign(500, {{"Pieczywo", {}}, {"1 234,50 zł", {}}});
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit small = old;
    small.rlim_cur = 4096;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string message;
    try {
        ExportShownRows(table, TExportFormat::Text, path);
    } catch (const EWriteError& e) {
        message = e.what();
    }
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(message, "Cannot write file " + path + ". File too large");
    EXPECT_EQ(ReadBytes(path), "stara treść");
    EXPECT_EQ(FolderNames(dir.Path()), (std::vector<std::string>{"raport.txt"}));
}

TEST(ExportFile, PermissionsOfTheFileAndOfTheFolder)
{
    if (!RunUnprivileged("ExportFile.PermissionsOfTheFileAndOfTheFolder"))
        return;
    const TTempDir dir;
    // A writable file in a folder that takes no new file: written in place.
    const std::string inLocked = dir.Write("zamknięty/raport.xls", "stara");
    ASSERT_EQ(::chmod((dir.Path() + "/zamknięty").c_str(), 0555), 0);
    const struct stat old = Status(inLocked);
    EXPECT_EQ(WriteFailure(inLocked, "nowa"), "");
    EXPECT_EQ(ReadBytes(inLocked), "nowa");
    EXPECT_EQ(Status(inLocked).st_ino, old.st_ino);
    EXPECT_EQ(FolderNames(dir.Path() + "/zamknięty"), (std::vector<std::string>{"raport.xls"}));
    // A read-only file, in a folder that may be written and in one that may not: renaming over
    // it would succeed in the first, but the file says no.
    const std::string readOnly = dir.Write("otwarty/raport.xls", "stara");
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    EXPECT_EQ(WriteFailure(readOnly, "nowa"), "Cannot create file " + readOnly + ". Permission denied");
    EXPECT_EQ(ReadBytes(readOnly), "stara");
    EXPECT_EQ(FolderNames(dir.Path() + "/otwarty"), (std::vector<std::string>{"raport.xls"}));
    ASSERT_EQ(::chmod(inLocked.c_str(), 0444), 0);
    EXPECT_EQ(WriteFailure(inLocked, "trzecia"), "Cannot create file " + inLocked + ". Permission denied");
    EXPECT_EQ(ReadBytes(inLocked), "nowa");
    // Where the user may write the folder: a new file, and a file of the user's own replaced by
    // a new one (a process without privileges names its new file through /proc).
    const std::string mine = dir.Path() + "/otwarty/nowy.xls";
    EXPECT_EQ(WriteFailure(mine, "nowa"), "");
    const struct stat first = Status(mine);
    EXPECT_EQ(WriteFailure(mine, "druga"), "");
    EXPECT_EQ(ReadBytes(mine), "druga");
    EXPECT_NE(Status(mine).st_ino, first.st_ino);
    EXPECT_EQ(FolderNames(dir.Path() + "/otwarty"), (std::vector<std::string>{"nowy.xls", "raport.xls"}));
    // A new file in the folder that takes none.
    EXPECT_EQ(WriteFailure(dir.Path() + "/zamknięty/nowy.xls", "x"),
              "Cannot create file " + dir.Path() + "/zamknięty/nowy.xls. Permission denied");
    ASSERT_EQ(::chmod((dir.Path() + "/zamknięty").c_str(), 0755), 0);
}
