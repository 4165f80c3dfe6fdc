#include "analysis/DepartmentTally.h"
#include "analysis/FilesInTurn.h"
#include "analysis/ReportAnalyzer.h"
#include "analysis/StrToAmount.h"
#include "base/DateTime.h"
#include "base/Failure.h"
#include "base/Text1250.h"
#include "reference/SlowReportWalk.h"
#include "support/ReportText.h"
#include "support/TempDir.h"
#include "support/TestRandom.h"
#include "tables/DepartmentTotals.h"
#include "tables/FileList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <numeric>

using namespace vinta;
using namespace vinta::test;

namespace {

constexpr int kYear = 2026;
const TDateWindow kDecember2023{EncodeDate(2023, 12, 1), EncodeDateTime({2023, 12, 31, 23, 59, 59, 999})};

TSlowResult ResultOf(const TDepartmentTotals& totals)
{
    TSlowResult result;
    for (int r = 0; r < totals.CountRecords(); ++r)
        result.totals.emplace_back(std::string(totals.ReadText(r, 0)), totals.ReadAmount(r, 1));
    return result;
}

// The fast analyzer over several texts, one after another, as over the files of a list.
TSlowResult Fast(const std::vector<std::string>& texts, const TDateWindow& window = kDecember2023, char sep = '-')
{
    TDepartmentTotals totals;
    TReportAnalyzer analyzer(sep, kYear);
    std::optional<std::string> failure;
    try {
        for (const auto& text : texts)
            analyzer.AnalyzeText(text, totals, window);
    } catch (const EFailure& e) {
        failure = e.what();
    }
    TSlowResult result = ResultOf(totals);
    result.failure = failure;
    return result;
}

TSlowResult Slow(const std::vector<std::string>& texts, const TDateWindow& window = kDecember2023, char sep = '-')
{
    TSlowResult result;
    for (const auto& text : texts)
        if (!SlowAnalyzeText(text, sep, kYear, window, result))
            break;
    return result;
}

TAmount Units(std::int64_t units)
{
    return TAmount::FromTenThousandths(units);
}

using TTotals = std::vector<std::pair<std::string, TAmount>>;

// The fast and the slow walk agree, and give what the case expects.
void ExpectBoth(const std::vector<std::string>& texts, const TTotals& totals,
                const std::optional<std::string>& failure = std::nullopt, const TDateWindow& window = kDecember2023)
{
    const TSlowResult fast = Fast(texts, window);
    const TSlowResult slow = Slow(texts, window);
    EXPECT_EQ(fast, slow) << "fast and slow walks differ";
    EXPECT_EQ(fast.totals, totals);
    EXPECT_EQ(fast.failure, failure);
}

std::string ThirtySeven()
{
    return "1234567890123456789012345678901234567";
}

} // namespace

TEST(ReportAnalyzer, WorkedExample)
{
    const std::vector<std::string> lines = {
        "31-12-2023 any text", "line 1", "line 2", "line 3", "   " + HeaderText() + "  ",
        HeaderText(), HeaderText(), // lines 5 and 6 are not read
        "   Pieczywo \t", ThirtySeven() + "12.50", Tildes()};
    ExpectBoth({JoinLines(lines)}, {{"Pieczywo", Units(125000)}});

    // Outside the window nothing is added, and the scan goes on at line 8: a header on line 7
    // is passed over, one on line 8 is examined and its date line is line 4.
    std::vector<std::string> outside = lines;
    outside[0] = "30-11-2023";
    outside[7] = HeaderText();
    ExpectBoth({JoinLines(outside)}, {});
    outside[8] = HeaderText();
    ExpectBoth({JoinLines(outside)}, {}, "'.O B R O' is not a valid date");
}

TEST(ReportAnalyzer, LineBreaksOfEveryKind)
{
    const std::vector<std::string> lines = {"31-12-2023", "a", "b", "c", HeaderText(), "d", "e",
                                            "Pieczywo",   AmountLine("1.00"), Tildes()};
    for (const std::string lineBreak : {"\r\n", "\n", "\r"})
        ExpectBoth({JoinLines(lines, lineBreak)}, {{"Pieczywo", Units(10000)}});
    // LF CR ends a line and then an empty one: every line gets an empty one after it, so four
    // lines above the header stands "b".
    ExpectBoth({JoinLines(lines, "\n\r")}, {}, "'b' is not a valid date");
    // A final line break adds no line: the last amount line ends the report without tildes.
    const std::string noClose = JoinLines({"31-12-2023", "a", "b", "c", HeaderText(), "d", "e", "X", AmountLine("2")});
    ExpectBoth({noClose}, {{"X", Units(20000)}});
    ExpectBoth({noClose.substr(0, noClose.size() - 2)}, {{"X", Units(20000)}});
}

TEST(ReportAnalyzer, FirstNulEndsTheText)
{
    const std::string report = Report("31-12-2023", {{"A", "1"}, {"B", "2"}});
    const std::size_t cut = report.find("B\r\n");
    std::string withNul = report;
    withNul.insert(cut, 1, '\0');
    // The text ends before B: A's amount line is the last line and ends the report.
    ExpectBoth({withNul}, {{"A", Units(10000)}});
    ExpectBoth({std::string("\0", 1) + report}, {});
}

TEST(ReportAnalyzer, HeaderPlacesThatFailOrPassUnnoticed)
{
    // On line 2 the date line would stand at -2.
    ExpectBoth({JoinLines({"a", "b", HeaderText(), "c", "d", "X", AmountLine("1"), Tildes()})}, {},
               "List index out of bounds (-2)");
    ExpectBoth({JoinLines({HeaderText(), "c"})}, {}, "List index out of bounds (-4)");
    // On the last line it is never examined.
    ExpectBoth({JoinLines({"a", "b", HeaderText()})}, {});
    ExpectBoth({JoinLines({"31-12-2023", "a", "b", "c", HeaderText()})}, {});
    // On the line before the last: in the window the first name line h + 3 is missing.
    ExpectBoth({JoinLines({"31-12-2023", "a", "b", "c", HeaderText(), "d"})}, {}, "List index out of bounds (7)");
    ExpectBoth({JoinLines({"30-11-2023", "a", "b", "c", HeaderText(), "d"})}, {});
    // The amount line of the last name is missing.
    ExpectBoth({JoinLines({"31-12-2023", "a", "b", "c", HeaderText(), "d", "e", "X"})}, {{"X", TAmount()}},
               "List index out of bounds (8)");
}

TEST(ReportAnalyzer, WindowBounds)
{
    const std::string report = Report("15-12-2023", {{"A", "1"}});
    const TDateTime day = EncodeDate(2023, 12, 15);
    const TTotals one = {{"A", Units(10000)}};
    ExpectBoth({report}, one, std::nullopt, {day, day});
    ExpectBoth({report}, one, std::nullopt, {kNullDate, day});
    ExpectBoth({report}, {}, std::nullopt, {day + 1, kNullDate});
    ExpectBoth({report}, {}, std::nullopt, {kNullDate, kNullDate});
    ExpectBoth({report}, {}, std::nullopt, {day + 1, day + 2});
    // A window that ends at 00:00 of the day still holds a report of that day.
    ExpectBoth({report}, one, std::nullopt, {day - 5, day});
}

TEST(ReportAnalyzer, DepartmentsAreTrimmedCaseFreeNamesInOrderFirstMet)
{
    const std::string a = Report("01-12-2023", {{" \tPieczywo ", "1.50"},
                                                {EncodeWin1250("Łakocie"), "2"},
                                                {"", "3"},
                                                {"Napoje", "-0.25"}});
    const std::string b = Report("02-12-2023", {{"PIECZYWO", "10"},
                                                {EncodeWin1250("  ŁAKOCIE"), "-1"},
                                                {" \t ", "4"},
                                                {"napoje", "0.25"}});
    ExpectBoth({a + b}, {{"Pieczywo", Units(115000)},
                         {EncodeWin1250("Łakocie"), Units(10000)},
                         {"", Units(70000)},
                         {"Napoje", Units(0)}});
}

TEST(ReportAnalyzer, AmountLines)
{
    ExpectBoth({Report("01-12-2023", {{"short", std::string()}})}, {{"short", TAmount()}});
    const std::string exactly37 = JoinLines({"01-12-2023", "a", "b", "c", HeaderText(), "d", "e", "X",
                                             ThirtySeven(), "Y", ThirtySeven().substr(0, 10), Tildes()});
    ExpectBoth({exactly37}, {{"X", TAmount()}, {"Y", TAmount()}});
    ExpectBoth({Report("01-12-2023", {{"A", "12,50"}, {"B", "1 234.00"}, {"C", "  -7.5  "}, {"D", "12.50 zł"}})},
               {{"A", TAmount()}, {"B", TAmount()}, {"C", Units(-75000)}, {"D", TAmount()}});
}

TEST(ReportAnalyzer, ClosingLine)
{
    // 47 tildes do not close: the line is a department name; 49 close, anywhere in the line.
    ExpectBoth({JoinLines({"01-12-2023", "a", "b", "c", HeaderText(), "d", "e", "A", AmountLine("1"),
                           Tildes(47), AmountLine("2"), "x " + Tildes(49) + " x", "B", AmountLine("3")})},
               {{"A", Units(10000)}, {Tildes(47), Units(20000)}});
    // Tildes where an amount is due are read as an amount (0) and the next line is a name.
    ExpectBoth({JoinLines({"01-12-2023", "a", "b", "c", HeaderText(), "d", "e", "A", Tildes(), "B", AmountLine("3"),
                           Tildes()})},
               {{"A", TAmount()}, {"B", Units(30000)}});
}

TEST(ReportAnalyzer, OtherEncodingsYieldNoReports)
{
    const std::string utf8Header = ".O B R O T Ó W   D Z I A Ł Ó W   Z E R U J Ą C Y";
    std::string report = Report("01-12-2023", {{"A", "1"}});
    report.replace(report.find(HeaderText()), HeaderText().size(), utf8Header);
    ExpectBoth({report}, {});
    std::string lower = Report("01-12-2023", {{"A", "1"}});
    lower.replace(lower.find(HeaderText()), 2, ".o");
    ExpectBoth({lower}, {});
}

TEST(ReportAnalyzer, TheSameReportInTwoFilesCountsTwice)
{
    const std::string report = Report("01-12-2023", {{"A", "1.25"}});
    ExpectBoth({report, report}, {{"A", Units(25000)}});
}

TEST(ReportAnalyzer, SumsBeyondTheRangeRaiseOverflowAndKeepTheTotals)
{
    const std::string big = Report("01-12-2023", {{"A", "900000000000000"}, {"B", "1"}});
    ExpectBoth({big}, {{"A", Units(9'000'000'000'000'000'000)}, {"B", Units(10000)}});
    // The second addition leaves the range: A keeps its total, B is never reached.
    ExpectBoth({big, big}, {{"A", Units(9'000'000'000'000'000'000)}, {"B", Units(10000)}}, "Arithmetic overflow");
    const std::string negative = Report("01-12-2023", {{"A", "-900000000000000"}});
    ExpectBoth({negative, negative}, {{"A", Units(-9'000'000'000'000'000'000)}}, "Arithmetic overflow");
    // In one text: what the text added before the failure stays, also for departments met
    // earlier in it, and a department after the failing one is never listed.
    const std::string small = Report("02-12-2023", {{"C", "2.50"}, {"A", "1"}});
    const std::string tail = Report("03-12-2023", {{"C", "0.25"}, {"A", "900000000000000"}, {"D", "1"}});
    ExpectBoth({small + big + tail}, {{"C", Units(27500)}, {"A", Units(9'000'000'000'000'010'000)}, {"B", Units(10000)}},
               "Arithmetic overflow");
    // The same where a missing amount line ends the text.
    ExpectBoth({small + big + small.substr(0, small.find("\r\nA\r\n") + 5)},
               {{"C", Units(50000)}, {"A", Units(9'000'000'000'000'010'000)}, {"B", Units(10000)}},
               "List index out of bounds (34)");
}

// Texts made of the lines that matter, in every order: the fast walk must give exactly what
// the line-by-line walk gives, failures included.
TEST(ReportAnalyzer, FastWalkEqualsLineByLineWalkOnRandomTexts)
{
    const std::vector<std::string> pieces = {
        HeaderText(), "  " + HeaderText() + " x", Tildes(), Tildes(47), "31-12-2023", "01-12-2023 12:00",
        "30-11-2023", "15-12-23", "xx-12-2023", "", " ", "Pieczywo", "PIECZYWO ", "\tpieczywo",
        EncodeWin1250("Łakocie"), EncodeWin1250("ŁAKOCIE"), AmountLine("1.5"), AmountLine("-2.25"),
        AmountLine("abc"), AmountLine("1E3"), ThirtySeven(), "15-12",
    };
    const std::vector<std::string> breaks = {"\r\n", "\n", "\r", "\n\r", "\r\r\n", std::string("\0", 1)};
    TTestRandom random(42);
    const auto next = [&random](std::uint64_t bound) { return random.Below(bound); };
    int failures = 0, withTotals = 0;
    for (int round = 0; round < 4000; ++round) {
        std::vector<std::string> texts(1 + next(3));
        for (auto& text : texts) {
            const std::size_t lines = next(24);
            for (std::size_t i = 0; i < lines; ++i) {
                text += pieces[next(pieces.size())];
                const std::size_t b = next(20);
                text += b < breaks.size() ? breaks[b] : "\r\n";
            }
        }
        const TSlowResult fast = Fast(texts);
        const TSlowResult slow = Slow(texts);
        ASSERT_EQ(fast, slow) << "round " << round;
        failures += fast.failure.has_value();
        withTotals += !fast.totals.empty();
    }
    // The vocabulary reaches both outcomes often.
    EXPECT_GT(failures, 400);
    EXPECT_GT(withTotals, 100);
}

// A department block cut short at any byte: every line the walk takes lies within the text,
// whatever it looked at before near the end. The bytes after the text are department lines of
// their own, which would count if read.
TEST(ReportAnalyzer, BlocksCutShortAnywhereReadNothingPastTheText)
{
    std::vector<std::pair<std::string, std::string>> departments;
    for (int d = 0; d < 40; ++d)
        departments.emplace_back("D" + std::to_string(d), std::to_string(d) + ".25");
    const std::string report = Report("05-12-2023", departments);
    std::string after;
    for (int i = 0; i < 30; ++i)
        after += "X\r\n" + AmountLine("1000") + "\r\n";
    const std::size_t header = report.find(HeaderText());
    ASSERT_NE(header, std::string::npos);
    for (std::size_t cut = header; cut <= report.size(); ++cut) {
        const std::string buffer = report.substr(0, cut) + after;
        TDepartmentTotals totals;
        TReportAnalyzer analyzer('-', kYear);
        std::optional<std::string> failure;
        try {
            analyzer.AnalyzeText(std::string_view(buffer.data(), cut), totals, kDecember2023);
        } catch (const EFailure& e) {
            failure = e.what();
        }
        TSlowResult fast = ResultOf(totals);
        fast.failure = failure;
        ASSERT_EQ(fast, Slow({report.substr(0, cut)})) << "cut at " << cut;
    }
}

// Reports that list their departments in any order and spelling: in the order of the report
// before (where the guess of the next department pays), shuffled (where it rests), and mixtures.
TEST(ReportAnalyzer, DepartmentsInAnyOrderAndSpellingAgreeWithTheLineByLineWalk)
{
    TTestRandom random(99);
    const auto next = [&random](std::uint64_t bound) { return random.Below(bound); };
    // Names of 1 to 70 bytes, some with Polish letters, blanks inside, or tildes.
    std::vector<std::string> names;
    for (std::size_t i = 0; i < 60; ++i) {
        std::string name = EncodeWin1250(i % 3 == 0 ? "Dział " : i % 3 == 1 ? "Łakocie " : "napoje ");
        name += std::to_string(i);
        name.resize(1 + (i * 37) % 70, i % 5 == 0 ? '~' : static_cast<char>('a' + i % 26));
        names.push_back(name);
    }
    const auto spell = [&next](std::string name) {
        static const std::vector<std::string> blanks = {"", " ", "  ", "\t", " \t ", "\x01", std::string(30, ' ')};
        if (next(3) == 0)
            name = UpperCase1250(name);
        return blanks[next(blanks.size())] + name + blanks[next(blanks.size())];
    };
    const std::vector<std::string> amounts = {"1", "-2.5", "12.34", "0.0001", "99999999.99", "1E2", "x", "", " 7 "};
    std::vector<std::size_t> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    std::string text;
    for (int report = 0; report < 60; ++report) {
        const std::size_t kind = next(3);
        if (kind == 1) {
            for (std::size_t i = order.size(); i > 1; --i)
                std::swap(order[i - 1], order[next(i)]);
        } else if (kind == 2) {
            std::swap(order[next(order.size())], order[next(order.size())]);
        }
        std::vector<std::pair<std::string, std::string>> departments;
        const std::size_t count = order.size() / 2 + next(order.size() / 2 + 1);
        for (std::size_t k = 0; k < count; ++k)
            departments.emplace_back(spell(names[order[k]]), amounts[next(amounts.size())]);
        text += Report("0" + std::to_string(1 + report % 9) + "-12-2023", departments);
    }
    const TSlowResult fast = Fast({text});
    EXPECT_EQ(fast, Slow({text}));
    EXPECT_FALSE(fast.failure);
    EXPECT_GT(fast.totals.size(), 40u);
}

// More departments than the processor's cache holds, where the analysis tries the department
// that followed last time before looking the name up: reports in a kept order, with some names
// in other spellings, then in an order of their own, then in the kept order again, and a report
// that leaves departments out and brings new ones.
TEST(ReportAnalyzer, ThousandsOfDepartmentsInKeptAndChangingOrderAgreeWithTheLineByLineWalk)
{
    TTestRandom random(7);
    const auto next = [&random](std::uint64_t bound) { return random.Below(bound); };
    std::vector<std::string> names;
    for (std::size_t i = 0; i < 6000; ++i)
        names.push_back(EncodeWin1250(i % 2 ? "Dział " : "Łakocie ") + std::to_string(i));
    std::vector<std::size_t> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    std::vector<std::string> texts;
    const auto report = [&](const std::vector<std::size_t>& which, bool respell, bool sameText = false) {
        std::vector<std::pair<std::string, std::string>> departments;
        for (const std::size_t k : which) {
            std::string name = names[k];
            if (respell && next(4) == 0)
                name = (next(2) ? " " : "") + UpperCase1250(name);
            departments.emplace_back(name, std::to_string(next(100000)) + "." + std::to_string(next(100)));
        }
        if (sameText)
            texts.back() += Report("05-12-2023", departments);
        else
            texts.push_back(Report("05-12-2023", departments));
    };
    std::vector<std::size_t> first(order.begin(), order.begin() + 5000);
    // The first two in one text, which passes the point where the totals outgrow the cache.
    report(first, false);
    report(first, true, true);
    std::vector<std::size_t> shuffled = first;
    for (std::size_t i = shuffled.size(); i > 1; --i)
        std::swap(shuffled[i - 1], shuffled[next(i)]);
    report(shuffled, true);
    report(first, true);
    // Every third department left out, the thousand new ones in between.
    std::vector<std::size_t> changed;
    for (std::size_t k = 0; k < order.size(); ++k)
        if (k % 3 != 0 || k >= 5000)
            changed.push_back(k);
    report(changed, false);
    report(first, false);

    const TSlowResult fast = Fast(texts);
    EXPECT_EQ(fast, Slow(texts));
    EXPECT_EQ(fast.totals.size(), 6000u);
    EXPECT_FALSE(fast.failure);
}

// The department look-up on its own, past the point where it tries the department that
// followed last time before looking the name up: whether the guess comes true, comes true in
// another spelling, fails or meets a new name, each name gives the record of its first spelling,
// new names come last, and every amount reaches its department's total.
TEST(DepartmentTally, GuessOrLookUpGivesTheRecordOfTheNamesFirstSpelling)
{
    const int many = TDepartmentTally::kManyFrom + 100;
    const auto name = [](int i) { return EncodeWin1250("Dział ") + std::to_string(i); };
    TDepartmentTotals totals;
    TDepartmentTally tally;
    std::vector<std::int64_t> expected; // each record's total in ten-thousandths
    // One report per list of names and the records they must give, all in one text.
    const auto text = [&](const std::vector<std::vector<std::pair<std::string, int>>>& reports) {
        tally.BeginText();
        for (const auto& report : reports) {
            tally.BeginReport(totals);
            int previous = -1;
            for (const auto& [spelling, want] : report) {
                const int record = tally.Department(spelling, previous, totals);
                ASSERT_EQ(record, want) << '"' << spelling << '"';
                previous = record;
                const std::int64_t units = 100 + record % 7;
                tally.AddAmount(record, Units(units), totals);
                expected.resize(std::max(expected.size(), static_cast<std::size_t>(record) + 1));
                expected[static_cast<std::size_t>(record)] += units;
            }
        }
        tally.EndText(totals);
        ASSERT_EQ(totals.CountRecords(), static_cast<int>(expected.size()));
        for (int r = 0; r < totals.CountRecords(); ++r)
            ASSERT_EQ(totals.ReadAmount(r, TDepartmentTotals::kTurnover), Units(expected[static_cast<std::size_t>(r)]))
                << "record " << r;
    };
    // The kept order, twice, so that the guesses have come true before the cases below; the
    // first report passes the point where the totals go straight to the table.
    std::vector<std::pair<std::string, int>> kept;
    for (int i = 0; i < many; ++i)
        kept.emplace_back(name(i), i);
    text({kept, kept});
    text({{
              {name(0), 0},
              {UpperCase1250(name(1)), 1},  // the follower in capitals
              {name(2), 2},
              {name(7), 7},                 // not the follower: looked up
              {name(8), 8},
              {"Nowy", many},               // a new name after a kept one
              {name(9), 9},
              {name(10), 10},
              {"NOWY", many},               // the new name met again, in capitals
              {name(1), 1},                 // back to a department met earlier in the report
              {name(2), 2},
              {name(3) + " ", many + 1},    // like the follower but for a byte: a new name
              {name(many - 1), many - 1},
          },
          kept});
    EXPECT_EQ(totals.ReadText(1, TDepartmentTotals::kName), name(1));
    EXPECT_EQ(totals.ReadText(many, TDepartmentTotals::kName), "Nowy");
}

// Every short amount text, and longer ones, after the 37 characters of label: each department
// gets exactly what StrToAmount gives for the rest of its amount line trimmed, whether the line
// is read at a glance or the slow way (long lines, the last lines of a text), whatever the breaks.
TEST(ReportAnalyzer, AmountLinesOfEveryShapeReadAsStrToAmountReadsThem)
{
    std::vector<std::string> amounts;
    std::string amount;
    const std::string alphabet = "09.-+ e\t";
    std::function<void()> grow = [&] {
        amounts.push_back(amount);
        if (amount.size() == 5)
            return;
        for (char c : alphabet) {
            amount.push_back(c);
            grow();
            amount.pop_back();
        }
    };
    grow();
    for (const char* longer : {"12345678.1234", "123456789.12", "99999999.9999", "-99999999.9999", "+12345678",
                               "1.", ".5", "-.5", "00000000001.5", "1234567890123456", "12345678901234567", "1.23456",
                               "1.2.3", "--1", "1-", "3.14159E1", "\x01" "5", "5\x7F", "9999999999999999999999.5",
                               // as devices print them, and next to it: bytes beside the digits, places
                               "12345678.12", "-87654321.09", "+7.05", "00.01", "1234.5x", "12x4.56", "1/3.45",
                               "1:3.45", "123/.45", "1234.:5", "12.3/", "\xB9" "12.34", "1 2.34", "1.2 3"})
        amounts.push_back(longer);
    for (std::size_t blanks : {10u, 20u, 26u, 27u, 30u, 40u})
        amounts.push_back(std::string(blanks, ' ') + "-1234.5" + std::string(blanks % 7, ' '));
    const std::vector<std::string> labels = {AmountLine(""), "  Sprzeda\xBF ......................... ",
                                             std::string(36, '\t') + "x"};
    for (const auto& label : labels)
        ASSERT_EQ(label.size(), 37u);
    for (const std::string lineBreak : {"\r\n", "\n", "\r"}) {
        std::vector<std::string> lines = {"15-12-2023", "a", "b", "c", HeaderText(), "d", "e"};
        for (std::size_t i = 0; i < amounts.size(); ++i) {
            lines.push_back("N" + std::to_string(i));
            lines.push_back(labels[i % labels.size()] + amounts[i]);
        }
        const TSlowResult fast = Fast({JoinLines(lines, lineBreak)});
        ASSERT_FALSE(fast.failure);
        ASSERT_EQ(fast.totals.size(), amounts.size());
        int nonZero = 0;
        for (std::size_t i = 0; i < amounts.size(); ++i) {
            ASSERT_EQ(fast.totals[i].second, StrToAmount(Trim(amounts[i]), '.')) << '"' << amounts[i] << '"';
            nonZero += fast.totals[i].second != TAmount();
        }
        EXPECT_GT(nonZero, 1000);
    }
}

TEST(ReportAnalyzer, AnalyzeFilesReadsTheListInRecordOrderAndKeepsTotalsOnFailure)
{
    const TTempDir dir;
    TFileList files;
    const auto add = [&files](const std::string& path) {
        const int r = files.CountRecords();
        files.ResizeRecords(r + 1);
        files.WriteCell(r, TFileList::kFullPath, path);
    };
    add(dir.Write("a.txt", Report("01-12-2023", {{"A", "1"}})));
    add(dir.Write("b.txt", Report("02-12-2023", {{"a", "2"}, {"B", "3"}})));
    TDepartmentTotals totals;
    TReportAnalyzer analyzer('-', kYear);
    TFilesInTurn inTurn;
    analyzer.AnalyzeFiles(files, totals, kDecember2023, inTurn);
    const TTotals expected = {{"A", Units(30000)}, {"B", Units(30000)}};
    EXPECT_EQ(ResultOf(totals).totals, expected);
    // Running it again starts from empty totals and gives the same.
    analyzer.AnalyzeFiles(files, totals, kDecember2023, inTurn);
    EXPECT_EQ(ResultOf(totals).totals, expected);

    // A file that is gone ends the run; the files before it have counted, none after it.
    add(dir.Path() + "/gone.txt");
    add(dir.Write("c.txt", Report("03-12-2023", {{"C", "1"}})));
    try {
        analyzer.AnalyzeFiles(files, totals, kDecember2023, inTurn);
        FAIL() << "no failure";
    } catch (const EInOutError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + dir.Path() + "/gone.txt");
        EXPECT_EQ(e.Path(), dir.Path() + "/gone.txt");
    }
    EXPECT_EQ(ResultOf(totals).totals, expected);

    // An empty list leaves the totals empty.
    files.ResizeRecords(0);
    analyzer.AnalyzeFiles(files, totals, kDecember2023, inTurn);
    EXPECT_EQ(totals.CountRecords(), 0);
}

TEST(ReportAnalyzer, ListedEntriesThatAreNoRegularFileCannotBeOpened)
{
    const TTempDir dir;
    TFileList files;
    files.ResizeRecords(1);
    files.WriteCell(0, TFileList::kFullPath, dir.MakeFolder("folder.txt"));
    TDepartmentTotals totals;
    TReportAnalyzer analyzer('-', kYear);
    TFilesInTurn inTurn;
    EXPECT_THROW(analyzer.AnalyzeFiles(files, totals, kDecember2023, inTurn), EInOutError);
}
