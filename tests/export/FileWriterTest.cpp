// Writing a whole file: a finished file or none, the old file kept on failure, the failure's
// text from the system. Permissions do not stop root, so where the tests run as root the cases
// that need them run again in a child that drops to the unprivileged user 65534.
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
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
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

} // namespace

TEST(ExportFile, ReplacesAnExistingFileWholeAndKeepsItsPermissions)
{
    const TTempDir dir;
    const std::string path = dir.Write("raport.xml", std::string(5000, 'o'));
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    WriteWholeFile(path, "nowa");
    EXPECT_EQ(ReadBytes(path), "nowa");
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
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

TEST(ExportFile, WithoutPermissionTheOldFileStays)
{
    if (!RunUnprivileged("ExportFile.WithoutPermissionTheOldFileStays"))
        return;
    const TTempDir dir;
    // A folder that may not be written, with a file in it.
    const std::string inLocked = dir.Write("zamknięty/raport.xls", "stara");
    ASSERT_EQ(::chmod((dir.Path() + "/zamknięty").c_str(), 0555), 0);
    EXPECT_EQ(WriteFailure(inLocked, "nowa"), "Cannot create file " + inLocked + ". Permission denied");
    EXPECT_EQ(ReadBytes(inLocked), "stara");
    EXPECT_EQ(FolderNames(dir.Path() + "/zamknięty"), (std::vector<std::string>{"raport.xls"}));
    // A read-only file in a folder that may be written: renaming over it would succeed, but the
    // file says no.
    const std::string readOnly = dir.Write("otwarty/raport.xls", "stara");
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    EXPECT_EQ(WriteFailure(readOnly, "nowa"), "Cannot create file " + readOnly + ". Permission denied");
    EXPECT_EQ(ReadBytes(readOnly), "stara");
    EXPECT_EQ(FolderNames(dir.Path() + "/otwarty"), (std::vector<std::string>{"raport.xls"}));
}
