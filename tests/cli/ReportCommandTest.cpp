#include "base/Failure.h"
#include "base/Text1250.h"
#include "cli/ReportCommand.h"
#include "cli/TerminalText.h"
#include "support/CurrentFolder.h"
#include "support/FixedClock.h"
#include "support/Process.h"
#include "support/ReportText.h"
#include "support/TempDir.h"
#include "support/TestSettings.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <map>
#include <sstream>
#include <unistd.h>

using namespace vinta;
using namespace vinta::test;

namespace {

const TFixedClock kClock({2024, 1, 20, 10, 0, 0, 0});

struct TRun {
    int status;
    std::string out, err;
};

// The version that the command is handed, as main hands it the one of its version block.
std::string HandedVersion()
{
    return "7.7.7";
}

TRun RunReport(const std::vector<std::string>& args, const TRegionalSettings& settings = {})
{
    TReportCommand command(settings, kClock, HandedVersion);
    std::ostringstream out, err;
    const int status = command.Run(args, out, err);
    return {status, out.str(), err.str()};
}

// A folder with the reports of 1 and 31 December 2023 in one file written on the 31st, and
// one of November in a file written then.
std::string December(const TTempDir& dir)
{
    const std::string a = dir.Write("kasa/a.txt", Report("01-12-2023 08:00", {{"Pieczywo", "12.50"},
                                                                              {EncodeWin1250("Łakocie"), "3"}}) +
                                                      Report("31-12-2023", {{"PIECZYWO", "-2.5"},
                                                                            {"Nap\tje\\x", "1.2345"}}));
    SetWriteTime(a, 2023, 12, 31, 23, 30, 0);
    const std::string old = dir.Write("kasa/old.txt", Report("30-11-2023", {{"Stary", "1"}}));
    SetWriteTime(old, 2023, 11, 30, 20, 0, 0);
    return dir.Path();
}

} // namespace

TEST(ReportCommand, TableTsvAndListOfTheWindow)
{
    const TTempDir dir;
    const std::string folder = December(dir);
    const TRun table = RunReport({"--from", "2023-12-01", "--to", "2023-12-31", folder}, PolishCurrency());
    EXPECT_EQ(table.status, 0) << table.err;
    // The backslash doubled, as in every output, so that no escape can be mistaken for text; a
    // TAB shown as it is.
    EXPECT_EQ(table.out, "Dział      Suma obrotów  \n"
                         "Pieczywo   10,00 zł      \n"
                         "Łakocie    3,00 zł       \n"
                         "Nap\tje\\\\x  1,23 zł       \n");

    const TRun tsv = RunReport({"--tsv", "--from", "2023-12-01", "--to", "2023-12-31", folder});
    EXPECT_EQ(tsv.status, 0);
    EXPECT_EQ(tsv.out, "Pieczywo\t10.0000\nŁakocie\t3.0000\nNap\\tje\\\\x\t1.2345\n");
    // Each file read in its turn on one thread, as the desktop program reads: the same.
    const TRun oneThread = RunReport({"--one-thread", "--tsv", "--from", "2023-12-01", "--to", "2023-12-31", folder});
    EXPECT_EQ(oneThread.status, 0);
    EXPECT_EQ(oneThread.out, tsv.out);

    // The named end day counts whole: the file of 31 December 23:30 is in.
    const TRun list = RunReport({"--list", "--from", "2023-12-31", "--to", "2023-12-31", folder});
    EXPECT_EQ(list.out, "a.txt\t2023-12-31 23:30:00\t" + folder + "/kasa/a.txt\n");
    // The default window is the whole month before the clock's: December 2023.
    EXPECT_EQ(RunReport({"--tsv", folder}).out, tsv.out);
    EXPECT_EQ(RunReport({"--tsv", "--from", "2023-12-02", folder}).out, "PIECZYWO\t-2.5000\nNap\\tje\\\\x\t1.2345\n");
    EXPECT_EQ(RunReport({"--tsv", "--to", "2023-11-30", folder}).out, "");
}

TEST(ReportCommand, FailuresExitWithOneAndKeepTheTotals)
{
    const TTempDir dir;
    const std::string folder = December(dir);
    const std::string bad = dir.Write("kasa3/c.txt", JoinLines({"x", HeaderText(), "y"}));
    SetWriteTime(bad, 2023, 12, 15, 12, 0, 0);
    const TRun run = RunReport({"--tsv", "--from", "2023-12-01", "--to", "2023-12-31", folder});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "vinta-report: List index out of bounds (-3)\n");
    // What was added before the failure is printed: the good file's totals if the search met
    // it first, nothing otherwise.
    EXPECT_TRUE(run.out.empty() || run.out == "Pieczywo\t10.0000\nŁakocie\t3.0000\nNap\\tje\\\\x\t1.2345\n")
        << run.out;

    const std::string date = dir.Write("kasa4/d.txt", Report("1.12.2023", {{"A", "1"}}));
    SetWriteTime(date, 2023, 12, 15, 12, 0, 0);
    std::filesystem::remove(bad);
    const TRun dateRun = RunReport({"--tsv", "--from", "2023-12-01", "--to", "2023-12-31", folder});
    EXPECT_EQ(dateRun.status, 1);
    EXPECT_EQ(dateRun.err, "vinta-report: '1.12.2023' is not a valid date.\n");
}

TEST(ReportCommand, BadUsageExitsWithTwo)
{
    const TTempDir dir;
    const std::string folder = dir.MakeFolder("kasa");
    const std::string file = dir.Write("plik.txt", "x");
    const struct {
        std::vector<std::string> args;
        std::string message; // after "vinta-report: "
    } cases[] = {
        {{}, "FOLDER is missing"},
        {{"--from", "2023-13-01", folder}, "not a date YYYY-MM-DD: 2023-13-01"},
        {{"--from=2023-02-29", folder}, "not a date YYYY-MM-DD: 2023-02-29"},
        {{"--to", "31-12-2023", folder}, "not a date YYYY-MM-DD: 31-12-2023"},
        {{"--to"}, "--to needs a date"},
        {{"--list", "--tsv", folder}, "--list and --tsv go alone"},
        {{"--bogus", folder}, "unknown option --bogus"},
        {{"--bogus=1", folder}, "unknown option --bogus"},
        {{"--list=yes", folder}, "--list takes no value"},
        {{"--help=x"}, "--help takes no value"},
        {{folder, folder}, "one FOLDER only"},
        // An unset variable in a script gives "", which must not turn into a search of everything.
        {{""}, "FOLDER is empty (write / to search the whole file system)"},
        {{"--list", ""}, "FOLDER is empty (write / to search the whole file system)"},
        {{"--tsv", "--", ""}, "FOLDER is empty (write / to search the whole file system)"},
        // The command line names a FOLDER that must be one, unlike the window's silent search.
        {{dir.Path() + "/brak"}, "FOLDER " + dir.Path() + "/brak: No such file or directory"},
        {{file}, "FOLDER " + file + ": Not a directory"},
        {{"--list", file + "/x"}, "FOLDER " + file + "/x: Not a directory"},
        {{"--", "-kasa"}, "FOLDER -kasa: No such file or directory"},
        {{"bad\xFF\n"}, "FOLDER bad\\xff\\n: No such file or directory"},
        // An export name of nothing is found before the analysis, not after it.
        {{"--export", "", folder}, "--export FILE is empty"},
        {{"--export= \t ", folder}, "--export FILE is empty"},
        {{"--export", "x", "--tsv", folder}, "--export goes without --list and --tsv"},
        {{"--list", "--export", "x", folder}, "--export goes without --list and --tsv"},
        {{"--format", "txt", folder}, "--format goes with --export"},
        {{"--export", "x", "--format", "pdf", folder}, "not a format (xls, html, xml, txt): pdf"},
        {{"--export"}, "--export needs a FILE"},
        {{"--format"}, "--format needs xls, html, xml or txt"},
        // --help and --version end the reading: a mistake before them counts.
        {{"--bogus", "--help"}, "unknown option --bogus"},
    };
    for (const auto& c : cases) {
        const TRun run = RunReport(c.args);
        const std::string shown = c.args.empty() ? "" : c.args[0];
        EXPECT_EQ(run.status, 2) << shown;
        EXPECT_EQ(run.err, "vinta-report: " + c.message + "\nTry 'vinta-report --help' for more information.\n") << shown;
        EXPECT_EQ(run.out, "");
    }
    // After "--" a folder may begin with a dash.
    dir.MakeFolder("-kasa");
    const TCurrentFolder current(dir.Path());
    EXPECT_EQ(RunReport({"--tsv", "--", "-kasa"}).status, 0);
}

// The GNU manners: --help and -h print the usage on standard output, --version the version that
// the command is handed, each with exit status 0 whatever else is given after them.
TEST(ReportCommand, HelpAndVersion)
{
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"-h"}, {"--help", "--bogus"},
                                                 {"--tsv", "-h", "x", "y"}}) {
        const TRun help = RunReport(args);
        EXPECT_EQ(help.status, 0) << args[0];
        EXPECT_EQ(help.out, TReportCommand::Usage());
        EXPECT_EQ(help.err, "");
    }
    EXPECT_NE(std::string(TReportCommand::Usage()).find("--help"), std::string::npos);
    const TRun version = RunReport({"--version", "kasa"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "vinta-report 7.7.7\n");
    EXPECT_EQ(version.err, "");

    // A version block that cannot be read, and none at all.
    std::ostringstream out, err;
    TReportCommand broken({}, kClock, []() -> std::string { throw EVersionInfoError("/usr/bin/vinta-report"); });
    EXPECT_EQ(broken.Run({"--version"}, out, err), 1);
    EXPECT_EQ(err.str(), "vinta-report: Cannot retrieve Version Information for /usr/bin/vinta-report.\n");
    std::ostringstream out2, err2;
    TReportCommand none({}, kClock, [] { return std::string(); });
    EXPECT_EQ(none.Run({"--version"}, out2, err2), 1);
    EXPECT_EQ(err2.str(), "vinta-report: the executable carries no version block\n");
    EXPECT_EQ(out.str() + out2.str(), "");
}

// Every option with a value takes it after "=" as well as in the next argument.
TEST(ReportCommand, OptionValuesAfterAnEqualsSign)
{
    const TTempDir dir;
    const std::string folder = December(dir);
    const TCurrentFolder current(dir.Path());
    const TRun apart = RunReport({"--tsv", "--from", "2023-12-02", "--to", "2023-12-31", folder});
    ASSERT_EQ(apart.status, 0);
    EXPECT_EQ(apart.out, "PIECZYWO\t-2.5000\nNap\\tje\\\\x\t1.2345\n");
    EXPECT_EQ(RunReport({"--tsv", "--from=2023-12-02", "--to=2023-12-31", folder}).out, apart.out);
    EXPECT_EQ(RunReport({"--tsv", "--from=2023-12-02", "--to", "2023-12-31", folder}).out, apart.out);

    EXPECT_EQ(RunReport({"--from=2023-12-01", "--to=2023-12-31", "--export=a=b", "--format=txt", folder}).status, 0);
    EXPECT_EQ(RunReport({"--from=2023-12-01", "--to=2023-12-31", "--export", "c", "--format", "txt", folder}).status, 0);
    // The value is everything after the first "=".
    std::ifstream a(dir.Path() + "/a=b.txt", std::ios::binary), c(dir.Path() + "/c.txt", std::ios::binary);
    const std::string first(std::istreambuf_iterator<char>(a), {});
    EXPECT_EQ(first, std::string(std::istreambuf_iterator<char>(c), {}));
    EXPECT_EQ(first.substr(0, 7), "Dział ");
}

// Names from files and file names reach the terminal with every control character escaped,
// so that a crafted report can neither move the cursor nor retitle the window, and every record
// and message stays on its line.
TEST(ReportCommand, ControlCharactersAreShownEscaped)
{
    const TTempDir dir;
    const std::string file = dir.Write("kasa/a.txt", Report("01-12-2023", {{"Esc\x1B]0;owned\x07!", "1"},
                                                                           {"C1 \x81 \x98 del\x7F", "2"},
                                                                           {"Tab\tand\\", "3"}}));
    SetWriteTime(file, 2023, 12, 1, 12, 0, 0);
    const TRun table = RunReport({"--from", "2023-12-01", "--to", "2023-12-31", dir.Path()});
    EXPECT_EQ(table.status, 0);
    EXPECT_EQ(table.out, "Dział                     Suma obrotów  \n"
                         "Esc\\x1b]0;owned\\x07!      1.00          \n"
                         "C1 \\u0081 \\u0098 del\\x7f  2.00          \n"
                         "Tab\tand\\\\                 3.00          \n");
    const TRun tsv = RunReport({"--tsv", "--from", "2023-12-01", "--to", "2023-12-31", dir.Path()});
    EXPECT_EQ(tsv.out, "Esc\\x1b]0;owned\\x07!\t1.0000\nC1 \\u0081 \\u0098 del\\x7f\t2.0000\nTab\\tand\\\\\t3.0000\n");

    // A failure's message: here the date text of a report, from the file.
    const std::string bad = dir.Write("kasa/b.txt", Report("1\x1B[2J\x85", {{"x", "1"}}));
    SetWriteTime(bad, 2023, 12, 2, 12, 0, 0);
    std::filesystem::remove(file);
    const TRun failed = RunReport({"--tsv", "--from", "2023-12-01", "--to", "2023-12-31", dir.Path()});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.err, "vinta-report: '1\\x1b[2J…' is not a valid date.\n");
    // And the words of bad usage, which repeat what was given.
    EXPECT_EQ(RunReport({"--bogus\x1B[2J\n", "x"}).err.rfind("vinta-report: unknown option --bogus\\x1b[2J\\n\n", 0), 0u);
}

// The real program, with the user's locale read from the environment.
TEST(ReportCommandProcess, RegionalSettingsComeFromTheLocale)
{
    const TTempDir dir;
    const std::string a = dir.Write("a.txt", Report("01.12.2023", {{"Pieczywo", "1234567.891"}, {"Mleko", "-12.5"}}));
    SetWriteTime(a, 2023, 12, 1, 12, 0, 0);
    const TProcessResult pl = RunProcess({VINTA_REPORT_EXE, "--from", "2023-12-01", "--to", "2023-12-31", dir.Path()},
                                         {"LC_ALL=pl_PL.UTF-8"});
    EXPECT_EQ(pl.status, 0) << pl.err;
    EXPECT_EQ(pl.out, "Dział     Suma obrotów     \n"
                      "Pieczywo  1\u00A0234\u00A0567,89 zł  \n"
                      "Mleko     -12,50 zł        \n");
    const TProcessResult list = RunProcess({VINTA_REPORT_EXE, "--list", "--from", "2023-12-01", "--to",
                                            "2023-12-31", dir.Path()},
                                           {"LC_ALL=", "LANG=pl_PL.UTF-8"});
    EXPECT_EQ(list.out, "a.txt\t2023.12.01 12:00:00\t" + dir.Path() + "/a.txt\n");
    // With en_US the date separator is "/", which the report's date does not carry.
    const TProcessResult en = RunProcess({VINTA_REPORT_EXE, "--from", "2023-12-01", "--to", "2023-12-31", dir.Path()},
                                         {"LC_ALL=en_US.UTF-8"});
    EXPECT_EQ(en.status, 1);
    EXPECT_EQ(en.err, "vinta-report: '01.12.2023' is not a valid date.\n");
    EXPECT_EQ(en.out, "Dział  Suma obrotów  \n");
}

// Generated electronic copy against what the generator says it wrote: the usual days, and days
// of many reports each listing its departments in an order of its own.
TEST(ReportCommandProcess, GeneratedArchiveTotalsMatchTheManifest)
{
    const std::vector<std::vector<std::string>> shapes = {
        {},
        {"--departments", "60", "--zeroings", "5", "--department-order", "random"},
    };
    for (const auto& shape : shapes) {
        const TTempDir dir;
        const std::string manifest = dir.Path() + "/manifest.tsv";
        std::vector<std::string> args = {VINTA_SAMPLE_EXE, "--out", dir.Path() + "/kopia", "--seed", "7",
                                         "--devices", "2", "--from", "2023-11-25", "--to", "2024-01-05",
                                         "--manifest", manifest};
        args.insert(args.end(), shape.begin(), shape.end());
        const TProcessResult gen = RunProcess(args);
        ASSERT_EQ(gen.status, 0) << gen.err;

        // Canonical name (upper-cased) to the sum of the amounts of December's reports.
        std::map<std::string, std::int64_t> expected;
        std::ifstream in(manifest);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string date, name, amount;
            std::getline(fields, date, '\t');
            std::getline(fields, name, '\t');
            std::getline(fields, amount, '\t');
            if (date < "2023-12-01" || date > "2023-12-31")
                continue;
            const auto dot = amount.find('.');
            const std::int64_t whole = std::stoll(amount.substr(0, dot));
            std::int64_t frac = std::stoll(amount.substr(dot + 1));
            if (amount[0] == '-')
                frac = -frac;
            expected[UpperCase1250(EncodeWin1250(name))] += whole * 10000 + frac;
        }
        ASSERT_FALSE(expected.empty());

        const TProcessResult run = RunProcess({VINTA_REPORT_EXE, "--tsv", "--from", "2023-12-01", "--to",
                                               "2023-12-31", dir.Path() + "/kopia"},
                                              {"LC_ALL=C.UTF-8"});
        ASSERT_EQ(run.status, 0) << run.err;
        std::map<std::string, std::int64_t> actual;
        std::istringstream out(run.out);
        while (std::getline(out, line)) {
            const auto tab = line.find('\t');
            const std::string amount = line.substr(tab + 1);
            const auto dot = amount.find('.');
            std::int64_t frac = std::stoll(amount.substr(dot + 1));
            if (amount[0] == '-')
                frac = -frac;
            const std::string key = UpperCase1250(EncodeWin1250(line.substr(0, tab)));
            EXPECT_EQ(actual.count(key), 0u) << "department listed twice: " << line;
            actual[key] = std::stoll(amount.substr(0, dot)) * 10000 + frac;
        }
        EXPECT_EQ(actual, expected);
    }
}

TEST(ReportCommand, ListKeepsOneLinePerFileWhateverTheNames)
{
    const TTempDir dir;
    const std::vector<std::string> names = {"with space.txt", "new\nline.txt", "a&b.txt", "tab\there.txt",
                                            "back\\slash.txt", "bad\xFF\xFE.txt", "zażółć.TXT", "cr\rlf.txt",
                                            "\xC2\x85next.txt"};
    for (const auto& name : names)
        SetWriteTime(dir.Write("odd/" + name, "x"), 2023, 12, 10, 12, 0, 0);
    const TRun run = RunReport({"--list", "--from", "2023-12-01", "--to", "2023-12-31", dir.Path()});
    ASSERT_EQ(run.status, 0);
    std::vector<std::string> lines;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    ASSERT_EQ(lines.size(), names.size());
    std::vector<std::string> shown;
    for (const auto& line : lines) {
        ASSERT_EQ(std::count(line.begin(), line.end(), '\t'), 2) << line;
        shown.push_back(line.substr(0, line.find('\t')));
        EXPECT_EQ(line.substr(line.rfind('\t') + 1), EscapeField(dir.Path() + "/odd/") + shown.back());
    }
    std::sort(shown.begin(), shown.end());
    // A byte that is no part of UTF-8 as \xHH, so that the name can be told back exactly.
    std::vector<std::string> expected = {"with space.txt", "new\\nline.txt", "a&b.txt", "tab\\there.txt",
                                         "back\\\\slash.txt", "bad\\xff\\xfe.txt", "zażółć.TXT", "cr\\rlf.txt",
                                         "\\u0085next.txt"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);
}

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

} // namespace

// A listed file larger than the memory the program may have: a sparse file of 1.1 TiB, read
// under an address space of 2 GiB (under AddressSanitizer, which needs the address space, where
// the sanitizer's allocator runs out). The run ends like any failure: the message names the file,
// escaped for the terminal, the totals of the files before it are printed, the exit status is 1.
TEST(ReportCommandProcess, FileLargerThanMemoryEndsTheRunWithTheTotalsSoFar)
{
    const TTempDir dir;
    for (int i = 0; i < 6; ++i)
        SetWriteTime(dir.Write("f" + std::to_string(i) + ".txt",
                               Report("01-12-2023", {{"D" + std::to_string(i), std::to_string(i + 1)}})),
                     2023, 12, 10, 12, 0, 0);
    const std::string big = dir.Path() + "/big\n\x1B[31m.txt";
    {
        const int fd = ::open(big.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        const bool sparse = ::ftruncate(fd, (off_t{11} << 40) / 10) == 0;
        ::close(fd);
        if (!sparse)
            GTEST_SKIP() << "the temporary folder's file system holds no file of 1.1 TiB";
    }
    SetWriteTime(big, 2023, 12, 10, 12, 0, 0);
    const std::vector<std::string> window = {"--from", "2023-12-01", "--to", "2023-12-31", dir.Path()};

    // What the analysis reads before the big file, in the order of the search.
    std::vector<std::string> args = {VINTA_REPORT_EXE, "--list"};
    args.insert(args.end(), window.begin(), window.end());
    const TProcessResult list = RunProcess(args, {"LC_ALL=C.UTF-8"});
    ASSERT_EQ(list.status, 0);
    std::string expected;
    std::istringstream lines(list.out);
    for (std::string line; std::getline(lines, line) && line[0] == 'f';)
        expected += "D" + line.substr(1, 1) + "\t" + std::to_string(line[1] - '0' + 1) + ".0000\n";

    args = {VINTA_REPORT_EXE, "--tsv"};
    args.insert(args.end(), window.begin(), window.end());
    // The sanitizer's own warning of the failed allocation goes to a file of its own.
    const TProcessResult run =
        RunProcess(args, {"LC_ALL=C.UTF-8", "ASAN_OPTIONS=allocator_may_return_null=1:log_path=" + dir.Path() + "/asan"},
                   kAddressSanitizer ? 0 : std::size_t{2} << 30);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "vinta-report: Out of memory reading file " + dir.Path() + "/big\\n\\x1b[31m.txt.\n");
    EXPECT_EQ(run.out, expected);
}

// The amounts take every part of their text from the locale of LC_MONETARY, the dates theirs
// from LC_TIME, whatever LC_NUMERIC says.
TEST(ReportCommandProcess, AmountsFollowLcMonetaryAlone)
{
    const TTempDir dir;
    SetWriteTime(dir.Write("a.txt", Report("01.12.2023", {{"Pieczywo", "1234567.891"}, {"Mleko", "-12.5"}})), 2023,
                 12, 1, 12, 0, 0);
    const TProcessResult run =
        RunProcess({VINTA_REPORT_EXE, "--from", "2023-12-01", "--to", "2023-12-31", dir.Path()},
                   {"LC_ALL=", "LANG=", "LC_MONETARY=en_US.UTF-8", "LC_NUMERIC=de_DE.UTF-8", "LC_TIME=pl_PL.UTF-8"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Dział     Suma obrotów   \n"
                       "Pieczywo  $1,234,567.89  \n"
                       "Mleko     -$12.50        \n");
}

TEST(ReportCommand, ExportWritesWhatTheDialogWrites)
{
    const TTempDir dir;
    const std::string folder = December(dir);
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    const std::vector<std::string> window = {"--from", "2023-12-01", "--to", "2023-12-31"};
    const auto run = [&](std::vector<std::string> args) {
        args.insert(args.begin(), window.begin(), window.end());
        args.push_back(folder);
        return RunReport(args, PolishCurrency());
    };
    const auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };

    // The name rules of the dialog: trimmed, absolute, the format's extension where none.
    const TRun text = run({"--export", " raport ", "--format", "txt"});
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out, "");
    EXPECT_EQ(read(dir.Path() + "/raport.txt"), "Dział     Suma obrotów  \r\n"
                                                "Pieczywo  10,00 zł      \r\n"
                                                "Łakocie   3,00 zł       \r\n"
                                                "Nap\tje\\x  1,23 zł       \r\n");
    EXPECT_EQ(run({"--export", "zeszyt"}).status, 0);
    EXPECT_EQ(read(dir.Path() + "/zeszyt.xls").substr(0, 8), "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"); // a compound file
    EXPECT_EQ(run({"--export", "strona", "--format", "html"}).status, 0);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() + "/strona.html"));
    EXPECT_EQ(run({"--export", "raport (v1.2)"}).status, 0);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() + "/raport (v1.2).xls"));
    EXPECT_EQ(run({"--export", "dane.dat", "--format", "xml"}).status, 0);
    EXPECT_EQ(read(dir.Path() + "/dane.dat").substr(0, 5), "<?xml");

    // A name of blanks is bad usage, found before the analysis; the other failures are the
    // dialog's messages, each line after the program's name, exit 1.
    const TRun blank = run({"--export", " \t"});
    EXPECT_EQ(blank.status, 2);
    EXPECT_EQ(blank.err.rfind("vinta-report: --export FILE is empty\n", 0), 0u) << blank.err;
    const TRun missing = run({"--export", "brak/raport"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "vinta-report: Niepowodzenie eksportu danych do pliku <" + dir.Path() +
                               "/brak/raport.xls>\nvinta-report: Cannot create file " + dir.Path() +
                               "/brak/raport.xls. No such file or directory\n");
    EXPECT_EQ(missing.out, "");
    std::filesystem::current_path(previous);
}

// The export's failure message keeps its two lines on the terminal, each after the program's
// name; a line break, a control character or a byte that is no UTF-8 inside the file name is
// escaped like any other, so that it cannot fake a line.
TEST(ReportCommand, ExportFailureShowsTheMessagesLinesEscaped)
{
    const TTempDir dir;
    const std::string folder = December(dir);
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());
    const TRun run = RunReport({"--from", "2023-12-01", "--to", "2023-12-31", "--export",
                                "brak/a\r\nFAKE LINE\x1B" "c\xFF", "--format", "html", folder});
    std::filesystem::current_path(previous);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "vinta-report: Niepowodzenie eksportu danych do pliku <" + dir.Path() +
                           "/brak/a\\r\\nFAKE LINE\\x1bc\\xff.html>\n"
                           "vinta-report: Cannot create file " + dir.Path() +
                           "/brak/a\\r\\nFAKE LINE\\x1bc\\xff.html. No such file or directory\n");
    EXPECT_EQ(run.out, "");
}

// The one escaping rule of every output, and that it can be told back.
TEST(TerminalText, EscapesEveryControlCharacterAndEveryByteOfNoSequence)
{
    const struct {
        std::string bytes, field, table;
    } cases[] = {
        {"zwykły tekst", "zwykły tekst", "zwykły tekst"},
        {"a\tb", "a\\tb", "a\tb"},
        {"\r\n\\", "\\r\\n\\\\", "\\r\\n\\\\"},
        {std::string("\x00\x1B\x7F", 3), "\\x00\\x1b\\x7f", "\\x00\\x1b\\x7f"},
        {"\xC2\x80\xC2\x9F\xC2\xA0", "\\u0080\\u009f\xC2\xA0", "\\u0080\\u009f\xC2\xA0"},
        {"\xFF\xB1\xC0\xAF\xE2\x82", "\\xff\\xb1\\xc0\\xaf\\xe2\\x82", "\\xff\\xb1\\xc0\\xaf\\xe2\\x82"},
        {"\xEF\xBF\xBD", "\xEF\xBF\xBD", "\xEF\xBF\xBD"}, // U+FFFD itself stays itself
        {"\\xff", "\\\\xff", "\\\\xff"},                // a text that looks like an escape
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EscapeField(c.bytes), c.field) << c.field;
        EXPECT_EQ(EscapeTableText(c.bytes), c.table) << c.field;
    }
}

// The real program: a name that is not UTF-8 in the command line's argument is written under
// exactly those bytes, in a UTF-8 locale and in a Latin-2 one, and a failure shows it escaped.
TEST(ReportCommandProcess, ExportNamesThatAreNotUtf8AreWrittenUnderTheirBytes)
{
    const TTempDir dir;
    const std::string folder = dir.MakeFolder("pusta"); // the header alone is written
    const std::string out = dir.MakeFolder("out");
    const struct {
        std::string locale, typed, written;
    } cases[] = {
        {"LC_ALL=pl_PL.UTF-8", "bad\xFFname.xls", "bad\xFFname.xls"},
        {"LC_ALL=pl_PL.ISO-8859-2", "lat\xB1", "lat\xB1.xls"},
        {"LC_ALL=C", "\xC0\xAF", "\xC0\xAF.xls"},
    };
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        const TProcessResult run = RunProcess({VINTA_REPORT_EXE, "--from", "2023-12-01", "--to", "2023-12-31",
                                               "--export", out + "/" + c.typed, folder},
                                              {c.locale});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(std::filesystem::is_regular_file(out + "/" + c.written)) << c.locale;
        expected.push_back(c.written);
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(out))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);

    const TProcessResult failed = RunProcess({VINTA_REPORT_EXE, "--from", "2023-12-01", "--to", "2023-12-31",
                                              "--export", out + "/brak\xFF/x", folder},
                                             {"LC_ALL=pl_PL.UTF-8"});
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.err, "vinta-report: Niepowodzenie eksportu danych do pliku <" + out + "/brak\\xff/x.xls>\n"
                          "vinta-report: Cannot create file " + out + "/brak\\xff/x.xls. No such file or directory\n");
}

// The real program carries the version block that the desktop program reads.
TEST(ReportCommandProcess, VersionComesFromTheVersionBlock)
{
    const TProcessResult run = RunProcess({VINTA_REPORT_EXE, "--version"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "vinta-report 1.00.1\n");
    const TProcessResult help = RunProcess({VINTA_REPORT_EXE, "-h"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: vinta-report", 0), 0u);
}
