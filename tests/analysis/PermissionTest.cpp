// Files and folders that cannot be read. Permissions do not stop root, so where the tests run as
// root (as in CI) each case runs again in a child that drops to the unprivileged user 65534.
#include "analysis/FileSearch.h"
#include "analysis/FilesInTurn.h"
#include "analysis/ReportAnalyzer.h"
#include "base/DateTime.h"
#include "base/Failure.h"
#include "support/ReportText.h"
#include "support/TempDir.h"
#include "support/Unprivileged.h"
#include "tables/DepartmentTotals.h"
#include "tables/FileList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace vinta;
using namespace vinta::test;

namespace {

const TDateWindow kAll{kNullDate, EncodeDate(9999, 12, 31)};

std::vector<std::string> Paths(const TFileList& files)
{
    std::vector<std::string> paths;
    for (int r = 0; r < files.CountRecords(); ++r)
        paths.emplace_back(files.ReadText(r, TFileList::kFullPath));
    return paths;
}

} // namespace

TEST(Permission, ListedFileThatVanishesOrLosesItsReadPermission)
{
    if (!RunUnprivileged("Permission.ListedFileThatVanishesOrLosesItsReadPermission"))
        return;
    for (const bool vanish : {true, false}) {
        const TTempDir dir;
        for (const char* name : {"a.txt", "b.txt", "c.txt", "d.txt"})
            dir.Write(name, Report("01-12-2023", {{name, "1"}}));
        TFileList files;
        TDepartmentTotals totals;
        TFileSearch search({}, "/");
        search.SearchFiles(dir.Path(), files, totals, kAll);
        ASSERT_EQ(files.CountRecords(), 4);
        // The third file of the list goes between the search and the analysis.
        const std::string lost = Paths(files)[2];
        if (vanish)
            std::filesystem::remove(lost);
        else
            ::chmod(lost.c_str(), 0);
        TReportAnalyzer analyzer('-', 2026);
        TFilesInTurn inTurn;
        try {
            analyzer.AnalyzeFiles(files, totals, kAll, inTurn);
            ADD_FAILURE() << "no failure";
        } catch (const EInOutError& e) {
            EXPECT_EQ(std::string(e.what()), "Cannot open file " + lost);
        }
        // The two files before it have counted.
        ASSERT_EQ(totals.CountRecords(), 2);
        EXPECT_EQ(totals.ReadText(0, 0), files.ReadText(0, TFileList::kFileName));
        EXPECT_EQ(totals.ReadText(1, 0), files.ReadText(1, TFileList::kFileName));
    }
}

TEST(Permission, FoldersThatCannotBeListedAreSkippedSilently)
{
    if (!RunUnprivileged("Permission.FoldersThatCannotBeListedAreSkippedSilently"))
        return;
    const TTempDir dir;
    dir.Write("open/a.txt", "x");
    dir.Write("closed/b.txt", "x");
    dir.Write("readonly/c.txt", "x"); // names can be read, the files not reached
    dir.Write("z.txt", "x");
    ASSERT_EQ(::chmod((dir.Path() + "/closed").c_str(), 0), 0);
    ASSERT_EQ(::chmod((dir.Path() + "/readonly").c_str(), 0444), 0);
    TFileList files;
    TFileSearch({}, "/").SearchFolder(dir.Path(), files, kAll);
    auto paths = Paths(files);
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{dir.Path() + "/open/a.txt", dir.Path() + "/z.txt"}));
    // A chosen folder that cannot be listed gives an empty list and no failure.
    files.ResizeRecords(0);
    TFileSearch({}, "/").SearchFolder(dir.Path() + "/closed", files, kAll);
    EXPECT_EQ(files.CountRecords(), 0);
}
