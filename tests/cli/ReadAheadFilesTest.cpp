// The command line's read-ahead gives the analysis the same bytes in the same turns as reading
// one file after another, whether it reads a file ahead or in its turn: the same totals, the
// same failure at the same file with the totals before it, and memory that runs out only where
// it would run out reading alone.
#include "cli/ReadAheadFiles.h"

#include "analysis/FilesInTurn.h"
#include "analysis/ReportAnalyzer.h"
#include "base/DateTime.h"
#include "base/Failure.h"
#include "support/ReportText.h"
#include "support/TempDir.h"
#include "support/TestRandom.h"
#include "tables/DepartmentTotals.h"
#include "tables/FileList.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace vinta;
using namespace vinta::test;

namespace {

const TDateWindow kDecember2023{EncodeDate(2023, 12, 1), EncodeDateTime({2023, 12, 31, 23, 59, 59, 999})};

constexpr std::size_t kUnlimited = std::numeric_limits<std::size_t>::max();

// Policies that give the read-ahead the same course in every run, whatever the waits take and
// however long the other side is off its core: every wait counted short, so that every file is
// read ahead; and every wait counted long, so that once half the remembered waits were long
// only every kTryEvery-th file is read ahead, the others in turn.
TReadAheadPolicy AlwaysAhead(std::chrono::nanoseconds awake = TReadAheadPolicy::kAwake)
{
    return TReadAheadPolicy(std::chrono::hours(24), awake, std::chrono::hours(24));
}
TReadAheadPolicy MostlyInTurn()
{
    return TReadAheadPolicy(std::chrono::nanoseconds(-1));
}

// Both, named.
std::vector<std::pair<std::string, TReadAheadPolicy>> Policies()
{
    return {{"every file ahead", AlwaysAhead()}, {"mostly in turn", MostlyInTurn()}};
}

using TTotals = std::vector<std::pair<std::string, std::string>>;

struct TRun {
    TTotals totals;
    std::optional<std::string> failure;
};

void Add(TFileList& files, const std::string& path)
{
    const int r = files.CountRecords();
    files.ResizeRecords(r + 1);
    files.WriteCell(r, TFileList::kFullPath, path);
}

// The analysis of the list, read by the source or, without one, one file after another.
TRun Analyze(const TFileList& files, TFileSource* source)
{
    TRun run;
    TDepartmentTotals totals;
    TReportAnalyzer analyzer('-', 2026);
    TFilesInTurn inTurn;
    try {
        analyzer.AnalyzeFiles(files, totals, kDecember2023, source ? *source : inTurn);
    } catch (const EFailure& failure) {
        run.failure = failure.what();
    }
    for (int r = 0; r < totals.CountRecords(); ++r)
        run.totals.emplace_back(totals.ReadText(r, TDepartmentTotals::kName),
                                totals.ReadAmount(r, TDepartmentTotals::kTurnover).ToExactText());
    return run;
}

// Files of one to three reports over a few of twenty departments, some with no report at all,
// some empty.
void WriteFiles(const TTempDir& dir, TFileList& files, int count, std::uint64_t seed)
{
    TTestRandom random(seed);
    for (int f = 0; f < count; ++f) {
        std::string text;
        const std::size_t reports = random.Below(4);
        for (std::size_t k = 0; k < reports; ++k) {
            std::vector<std::pair<std::string, std::string>> departments;
            const std::size_t n = 1 + random.Below(8);
            for (std::size_t d = 0; d < n; ++d)
                departments.emplace_back("Dzia\xB3 " + std::to_string(random.Below(20)),
                                         std::to_string(random.Below(1000)) + "." + std::to_string(10 + random.Below(90)));
            text += Report(std::to_string(1 + random.Below(28)) + "-12-2023", departments);
        }
        Add(files, dir.Write("f" + std::to_string(f) + ".txt", text));
    }
}

} // namespace

TEST(ReadAheadFiles, GivesTheTotalsOfOneFileAfterAnother)
{
    const TTempDir dir;
    TFileList files;
    WriteFiles(dir, files, 60, 5);
    const TRun alone = Analyze(files, nullptr);
    ASSERT_FALSE(alone.failure);
    ASSERT_GE(alone.totals.size(), 15u);

    TReadAheadFiles readAhead(kUnlimited, kUnlimited, AlwaysAhead());
    const TRun ahead = Analyze(files, &readAhead);
    EXPECT_EQ(ahead.failure, std::nullopt);
    EXPECT_EQ(ahead.totals, alone.totals);
    // Every file but the first came read ahead.
    EXPECT_EQ(readAhead.ReadAhead(), 59);

    // Both sides sleeping at every wait, woken by the other; and both awake however long a
    // wait takes.
    TReadAheadFiles sleeping(kUnlimited, kUnlimited, AlwaysAhead(std::chrono::nanoseconds(0)));
    EXPECT_EQ(Analyze(files, &sleeping).totals, alone.totals);
    EXPECT_EQ(sleeping.ReadAhead(), 59);
    TReadAheadFiles awake(kUnlimited, kUnlimited, AlwaysAhead(std::chrono::hours(24)));
    EXPECT_EQ(Analyze(files, &awake).totals, alone.totals);
    EXPECT_EQ(awake.ReadAhead(), 59);

    // Every wait long: the files read ahead until half the remembered waits were long, then
    // every kTryEvery-th, the others in turn.
    constexpr int firstAhead = TReadAheadPolicy::kRemembered / 2;
    TReadAheadFiles inTurn(kUnlimited, kUnlimited, MostlyInTurn());
    EXPECT_EQ(Analyze(files, &inTurn).totals, alone.totals);
    EXPECT_EQ(inTurn.ReadAhead(), firstAhead + (59 - firstAhead) / TReadAheadPolicy::kTryEvery);

    // As the waits come: ahead or in turn, the same totals; the second file is always read ahead.
    TReadAheadFiles adapting;
    EXPECT_EQ(Analyze(files, &adapting).totals, alone.totals);
    EXPECT_GE(adapting.ReadAhead(), 1);

    // The same source again, and over a list of one file.
    EXPECT_EQ(Analyze(files, &readAhead).totals, alone.totals);
    EXPECT_EQ(Analyze(files, &inTurn).totals, alone.totals);
    TFileList one;
    Add(one, files.ReadText(0, TFileList::kFullPath).data());
    TReadAheadFiles single;
    EXPECT_EQ(Analyze(one, &single).totals, Analyze(one, nullptr).totals);
    EXPECT_EQ(single.ReadAhead(), 0);
}

// A failure read ahead comes at its file's turn: the files before it have counted, the read of
// a bad file ahead of a failing one never shows.
TEST(ReadAheadFiles, FailuresComeAtTheirFilesTurn)
{
    const TTempDir dir;
    TFileList files;
    WriteFiles(dir, files, 10, 7);
    const std::string gone = dir.Path() + "/gone.txt";
    TFileList withGone;
    for (int r = 0; r < files.CountRecords(); ++r) {
        Add(withGone, std::string(files.ReadText(r, TFileList::kFullPath)));
        if (r == 6)
            Add(withGone, gone);
    }
    Add(withGone, dir.MakeFolder("folder.txt"));

    const TRun alone = Analyze(withGone, nullptr);
    TFileList lastFolder;
    for (int r = 0; r < files.CountRecords(); ++r)
        Add(lastFolder, std::string(files.ReadText(r, TFileList::kFullPath)));
    Add(lastFolder, dir.Path() + "/folder.txt");
    for (const auto& [name, policy] : Policies()) {
        SCOPED_TRACE(name);
        TReadAheadFiles readAhead(kUnlimited, kUnlimited, policy);
        const TRun ahead = Analyze(withGone, &readAhead);
        EXPECT_EQ(ahead.failure, "Cannot open file " + gone);
        EXPECT_EQ(ahead.failure, alone.failure);
        EXPECT_EQ(ahead.totals, alone.totals);
        EXPECT_FALSE(ahead.totals.empty());

        // A report that ends the run before a file that cannot be opened: its failure is the one.
        TFileList badFirst;
        Add(badFirst, dir.Write("bad.txt", JoinLines({"x", HeaderText(), "y"})));
        Add(badFirst, gone);
        TReadAheadFiles again(kUnlimited, kUnlimited, policy);
        EXPECT_EQ(Analyze(badFirst, &again).failure, "List index out of bounds (-3)");

        // The last file a folder: failing last, with everything else counted.
        TReadAheadFiles last(kUnlimited, kUnlimited, policy);
        const TRun lastRun = Analyze(lastFolder, &last);
        EXPECT_EQ(lastRun.failure, "Cannot open file " + dir.Path() + "/folder.txt");
        EXPECT_EQ(lastRun.totals, Analyze(files, nullptr).totals);
    }
}

// A file to be read in turn is announced to the system while the one before is analysed; a
// pipe put in place of it hangs neither that nor its read, which fails at the pipe's turn.
TEST(ReadAheadFiles, ThePipeOfAFileToComeHangsNothing)
{
    const TTempDir dir;
    TFileList files;
    constexpr int firstInTurn = TReadAheadPolicy::kRemembered / 2 + 1;
    WriteFiles(dir, files, firstInTurn, 11);
    const std::string pipe = dir.Path() + "/pipe.txt";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    Add(files, pipe);
    const TRun alone = Analyze(files, nullptr);
    ASSERT_EQ(alone.failure, "Cannot open file " + pipe);

    // The files before read ahead, the pipe in turn: it is announced while the file before it
    // is analysed.
    TReadAheadFiles inTurn(kUnlimited, kUnlimited, MostlyInTurn());
    const TRun run = Analyze(files, &inTurn);
    EXPECT_EQ(run.failure, alone.failure);
    EXPECT_EQ(run.totals, alone.totals);
    EXPECT_EQ(inTurn.ReadAhead(), firstInTurn - 1);
}

// Files to come that the system was told of while the files were read in turn are read as they
// are at their turn: changed, they give their new bytes; removed, they fail then.
TEST(ReadAheadFiles, FilesToldOfAheadAreReadAsTheyAreAtTheirTurn)
{
    const TTempDir dir;
    TFileList files;
    for (int f = 0; f < 12; ++f)
        Add(files, dir.Write("f" + std::to_string(f) + ".txt", "file " + std::to_string(f)));
    TReadAheadFiles inTurn(kUnlimited, kUnlimited, MostlyInTurn());
    constexpr int firstInTurn = TReadAheadPolicy::kRemembered / 2 + 1;
    for (int r = 0; r <= firstInTurn; ++r)
        EXPECT_EQ(inTurn.Load(files, r), "file " + std::to_string(r));
    ASSERT_EQ(inTurn.ReadAhead(), firstInTurn - 1);

    dir.Write("f8.txt", "file 8, written again");
    const std::string gone = std::string(files.ReadText(9, TFileList::kFullPath));
    ASSERT_EQ(std::remove(gone.c_str()), 0);
    for (int r = firstInTurn + 1; r < 8; ++r)
        EXPECT_EQ(inTurn.Load(files, r), "file " + std::to_string(r));
    EXPECT_EQ(inTurn.Load(files, 8), "file 8, written again");
    try {
        inTurn.Load(files, 9);
        ADD_FAILURE() << "a removed file was read";
    } catch (const EFailure& failure) {
        EXPECT_EQ(std::string(failure.what()), "Cannot open file " + gone);
    }
    EXPECT_EQ(inTurn.Load(files, 10), "file 10");
    EXPECT_EQ(inTurn.Load(files, 11), "file 11");
    EXPECT_EQ(inTurn.ReadAhead(), firstInTurn - 1);
}

// A file that does not fit beside the one read before is read again alone; one that does not
// fit at all fails at its turn with the totals before it, as reading alone fails.
TEST(ReadAheadFiles, MemoryRunsOutOnlyWhereItWouldReadingAlone)
{
    const TTempDir dir;
    TFileList files;
    WriteFiles(dir, files, 6, 9);
    std::string big = Report("05-12-2023", {{"Du\xBF" "y", "1.00"}});
    big.resize(3000, ' ');
    Add(files, dir.Write("big.txt", big));
    Add(files, dir.Write("after.txt", Report("06-12-2023", {{"Po", "2.00"}})));
    const TRun alone = Analyze(files, nullptr);
    ASSERT_FALSE(alone.failure);

    // The read ahead may take 2,000 bytes, each buffer 4,096: the big file is read again.
    TReadAheadFiles tight(4096, 2000, AlwaysAhead());
    const TRun ahead = Analyze(files, &tight);
    EXPECT_EQ(ahead.failure, std::nullopt);
    EXPECT_EQ(ahead.totals, alone.totals);

    // No buffer may take it: it fails as reading alone does.
    TFileList before;
    for (int r = 0; r < 6; ++r)
        Add(before, std::string(files.ReadText(r, TFileList::kFullPath)));
    for (const auto& [name, policy] : Policies()) {
        SCOPED_TRACE(name);
        TReadAheadFiles tooSmall(2000, kUnlimited, policy);
        const TRun failed = Analyze(files, &tooSmall);
        EXPECT_EQ(failed.failure, "Out of memory reading file " + dir.Path() + "/big.txt");
        EXPECT_EQ(failed.totals, Analyze(before, nullptr).totals);
    }
}

// A record asked out of turn is read then, whatever was read ahead.
TEST(ReadAheadFiles, RecordsOutOfTurnAreReadWhenAsked)
{
    const TTempDir dir;
    TFileList files;
    for (int f = 0; f < 4; ++f)
        Add(files, dir.Write("f" + std::to_string(f) + ".txt", "file " + std::to_string(f)));
    TReadAheadFiles readAhead(kUnlimited, kUnlimited, AlwaysAhead());
    EXPECT_EQ(readAhead.Load(files, 0), "file 0");
    EXPECT_EQ(readAhead.Load(files, 3), "file 3");
    EXPECT_EQ(readAhead.Load(files, 1), "file 1");
    EXPECT_EQ(readAhead.Load(files, 2), "file 2");
    EXPECT_EQ(readAhead.ReadAhead(), 1);
}
