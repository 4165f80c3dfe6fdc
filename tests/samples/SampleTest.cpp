// The sample electronic copy as the build lays it out: a newcomer who picks its folder and the
// days 01.01.2024 to 31.01.2024 in the window sees every file of it and every report counted.
// A typed day stands for its 00:00, so each file must carry 00:00 of the day its reports are
// dated. The time zone is the one the build ran in, as on the machine of the first run.
#include "analysis/CommandFlow.h"
#include "analysis/FilesInTurn.h"
#include "base/Text1250.h"
#include "support/FixedClock.h"
#include "tables/DepartmentTotals.h"
#include "tables/FileList.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using namespace vinta;
using namespace vinta::test;

namespace {

const char* const kLaidOut = VINTA_SAMPLE_FOLDER;
const char* const kSource = VINTA_SAMPLE_SOURCE;

struct TRun {
    std::vector<std::string> names;
    // By the department's name in capitals: a run shows each department as first met in it.
    std::map<std::string, TAmount> totals;
};

// The search and the analysis as the main window runs them, with the sample's date separator.
TRun SearchAndAnalyze(const TDateWindow& window)
{
    TRegionalSettings settings;
    settings.dateSeparator = ".";
    const TFixedClock clock({2026, 12, 1});
    const TCommandFlow flow(settings, clock, "/");
    TFileList files;
    TDepartmentTotals totals;
    flow.SearchFiles(kLaidOut, window, files, totals);
    TFilesInTurn inTurn;
    flow.AnalyzeFiles(window, files, totals, inTurn);
    TRun run;
    for (int r = 0; r < files.CountRecords(); ++r)
        run.names.emplace_back(files.ReadText(r, TFileList::kFileName));
    for (int r = 0; r < totals.CountRecords(); ++r)
        run.totals[UpperCase1250(totals.ReadText(r, TDepartmentTotals::kName))] +=
            totals.ReadAmount(r, TDepartmentTotals::kTurnover);
    return run;
}

// Two typed days: each stands for its 00:00.
TDateWindow TypedDays(int fromDay, int toDay)
{
    return {EncodeDate(2024, 1, fromDay), EncodeDate(2024, 1, toDay)};
}

const TDateWindow kAnyTime{kNullDate, EncodeDate(2107, 12, 31)};

std::size_t CountFiles(const std::filesystem::path& folder)
{
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        count += entry.is_regular_file();
    return count;
}

} // namespace

TEST(Sample, TheDaysOfJanuaryShowTheWholeSample)
{
    const TRun january = SearchAndAnalyze(TypedDays(1, 31));
    EXPECT_EQ(january.names.size(), CountFiles(kSource));
    EXPECT_EQ(CountFiles(kLaidOut), CountFiles(kSource));
    ASSERT_FALSE(january.totals.empty());
    EXPECT_EQ(january.totals, SearchAndAnalyze(kAnyTime).totals);
}

// A window of one day lists exactly the files named after it and counts their reports whole,
// so the reports of every file are dated the day of its write time.
TEST(Sample, EachFileCarriesTheDayOfItsReports)
{
    std::map<std::string, TAmount> summed;
    std::size_t listed = 0;
    for (int day = 1; day <= 31; ++day) {
        const TRun run = SearchAndAnalyze(TypedDays(day, day));
        char prefix[9];
        std::snprintf(prefix, sizeof prefix, "202401%02d", day);
        EXPECT_FALSE(run.names.empty()) << prefix;
        for (const std::string& name : run.names)
            EXPECT_EQ(name.substr(0, 8), prefix);
        listed += run.names.size();
        for (const auto& [department, amount] : run.totals)
            summed[department] += amount;
    }
    EXPECT_EQ(listed, CountFiles(kSource));
    EXPECT_EQ(summed, SearchAndAnalyze(kAnyTime).totals);
}
