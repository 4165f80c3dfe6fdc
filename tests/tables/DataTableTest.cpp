#include "base/Text1250.h"
#include "support/TestRandom.h"
#include "tables/DepartmentTotals.h"
#include "tables/FileList.h"
#include "tables/TextIndex.h"

#include <gtest/gtest.h>

using namespace vinta;
using vinta::test::TTestRandom;

namespace {

int Append(TDepartmentTotals& t, const std::string& name1250, std::int64_t units = 0)
{
    const int r = t.CountRecords();
    t.ResizeRecords(r + 1);
    t.WriteCell(r, TDepartmentTotals::kName, name1250);
    t.WriteCell(r, TDepartmentTotals::kTurnover, TAmount::FromTenThousandths(units));
    return r;
}

struct TRecordingObserver : TTableObserver {
    std::vector<std::string> events;
    void RecordsAppending(int f, int l) override { events.push_back("appending " + std::to_string(f) + "-" + std::to_string(l)); }
    void RecordsAppended() override { events.push_back("appended"); }
    void TableResetting() override { events.push_back("resetting"); }
    void TableReset() override { events.push_back("reset"); }
    void CellsChanged(int r, int f, int l) override
    {
        events.push_back("cells " + std::to_string(r) + ":" + std::to_string(f) + "-" + std::to_string(l));
    }
};

} // namespace

TEST(DataTable, ColumnsOfTheTwoTables)
{
    const TFileList files;
    ASSERT_EQ(files.ColumnCount(), 3);
    EXPECT_EQ(files.Column(TFileList::kFileName).caption, "Plik");
    EXPECT_EQ(files.Column(TFileList::kWriteTime).caption, "Czas zapisu");
    EXPECT_EQ(files.Column(TFileList::kFullPath).caption, "Folder");
    const TDepartmentTotals totals;
    ASSERT_EQ(totals.ColumnCount(), 2);
    EXPECT_EQ(totals.Column(TDepartmentTotals::kName).caption, "Dział");
    EXPECT_EQ(totals.Column(TDepartmentTotals::kTurnover).caption, "Suma obrotów");
    EXPECT_EQ(totals.Column(TDepartmentTotals::kTurnover).type, TValueType::Amount);
}

TEST(DataTable, ResizeAppendsUnwrittenRecordsAndZeroEmpties)
{
    TFileList files;
    EXPECT_EQ(files.CountRecords(), 0);
    files.ResizeRecords(1);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(files.ReadCell(0, 2)));
    files.WriteCell(0, 0, std::string("a.txt"));
    files.ResizeRecords(2);
    EXPECT_EQ(files.ReadText(0, 0), "a.txt");
    EXPECT_EQ(files.ReadText(1, 0), "");
    files.ResizeRecords(0);
    EXPECT_EQ(files.CountRecords(), 0);
    EXPECT_THROW(files.ReadCell(0, 0), std::out_of_range);
    EXPECT_THROW(files.ResizeRecords(-1), std::out_of_range);
}

TEST(DataTable, CellsKeepTheirTypes)
{
    TDepartmentTotals t;
    t.ResizeRecords(1);
    EXPECT_EQ(t.ReadAmount(0, TDepartmentTotals::kTurnover), TAmount());
    t.WriteCell(0, TDepartmentTotals::kTurnover, TAmount::FromTenThousandths(125000));
    EXPECT_EQ(std::get<TAmount>(t.ReadCell(0, 1)).TenThousandths(), 125000);
    EXPECT_THROW(t.WriteCell(0, TDepartmentTotals::kTurnover, std::string("12.5")), std::invalid_argument);
    EXPECT_THROW(t.WriteCell(0, TDepartmentTotals::kName, TAmount()), std::invalid_argument);
    EXPECT_THROW(t.WriteCell(1, 0, std::string()), std::out_of_range);
    EXPECT_THROW(t.WriteCell(0, 2, std::string()), std::out_of_range);
}

TEST(DataTable, LocateTextMatchesWholeTextsIgnoringCaseOfTheCodePage)
{
    TDepartmentTotals t;
    Append(t, EncodeWin1250("Pieczywo"));
    Append(t, EncodeWin1250("Mięso i wędliny"));
    Append(t, EncodeWin1250("ŁAKOCIE"));
    Append(t, "");
    const struct {
        std::string text;
        int record;
    } cases[] = {
        {"Pieczywo", 0}, {"PIECZYWO", 0}, {"pieczywo", 0}, {"Piecz", -1}, {"Pieczywo ", -1},
        {EncodeWin1250("MIĘSO I WĘDLINY"), 1}, {EncodeWin1250("mięso i wędliny"), 1},
        {EncodeWin1250("łakocie"), 2}, {"LAKOCIE", -1}, {"", 3}, {"x", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(t.LocateText(TDepartmentTotals::kName, c.text), c.record) << DecodeWin1250(c.text);
}

TEST(DataTable, LocateTextFindsTheFirstRecordAndFollowsEveryChange)
{
    TDepartmentTotals t;
    Append(t, "b");
    EXPECT_EQ(t.LocateText(0, "B"), 0); // builds the index
    Append(t, "a");
    Append(t, "A");
    EXPECT_EQ(t.LocateText(0, "a"), 1);
    // Rewriting the first "a" hands the text on to the next record that holds it.
    t.WriteCell(1, 0, std::string("c"));
    EXPECT_EQ(t.LocateText(0, "a"), 2);
    EXPECT_EQ(t.LocateText(0, "C"), 1);
    // Writing an earlier record with a text makes it the first.
    t.WriteCell(0, 0, std::string("a"));
    EXPECT_EQ(t.LocateText(0, "a"), 0);
    EXPECT_EQ(t.LocateText(0, "b"), -1);
    // An unwritten cell counts as the empty text.
    t.ResizeRecords(4);
    EXPECT_EQ(t.LocateText(0, ""), 3);
    // Shrinking drops what stood past the end; emptying drops everything.
    t.ResizeRecords(2);
    EXPECT_EQ(t.LocateText(0, "a"), 0);
    EXPECT_EQ(t.LocateText(0, ""), -1);
    t.ResizeRecords(0);
    EXPECT_EQ(t.LocateText(0, "a"), -1);
    Append(t, "a");
    EXPECT_EQ(t.LocateText(0, "A"), 0);
}

TEST(DataTable, ObserverHearsOfEachChangeAroundIt)
{
    TDepartmentTotals t;
    TRecordingObserver observer;
    t.SetObserver(&observer);
    Append(t, "a");
    t.ResizeRecords(3);
    t.ResizeRecords(3); // no change, no notice
    t.ResizeRecords(1);
    t.ResizeRecords(0);
    EXPECT_EQ(observer.events, (std::vector<std::string>{"appending 0-0", "appended", "cells 0:0-0", "cells 0:1-1",
                                                         "appending 1-2", "appended", "resetting", "reset",
                                                         "resetting", "reset"}));
}

TEST(DataTable, RunOfChangesComesAsOneResetAlsoWhenAFailureEndsIt)
{
    TDepartmentTotals t;
    TRecordingObserver observer;
    t.SetObserver(&observer);
    try {
        TDataTable::TUpdate outer(t);
        Append(t, "a");
        {
            TDataTable::TUpdate inner(t);
            Append(t, "b");
        }
        EXPECT_EQ(observer.events, (std::vector<std::string>{"resetting"}));
        t.WriteCell(5, 0, std::string("x")); // no such record
        FAIL() << "no failure";
    } catch (const std::out_of_range&) {
    }
    EXPECT_EQ(observer.events, (std::vector<std::string>{"resetting", "reset"}));
    EXPECT_EQ(t.CountRecords(), 2);
    Append(t, "c");
    EXPECT_EQ(observer.events.back(), "cells 2:1-1");
}

namespace {

// LocateText as its words read: the first record, in record order, whose text equals the given
// one once both are upper-cased; an unwritten cell is the empty text, an amount no text.
int PlainLocate(const TDataTable& table, int column, std::string_view text)
{
    for (int r = 0; r < table.CountRecords(); ++r) {
        const TCellValue& cell = table.ReadCell(r, column);
        if (std::holds_alternative<TAmount>(cell))
            continue;
        if (UpperCase1250(table.ReadText(r, column)) == UpperCase1250(text))
            return r;
    }
    return -1;
}

} // namespace

TEST(DataTable, LocateTextAgreesWithAPlainScanThroughEveryChange)
{
    // Spellings of a few texts: case mixes with Polish letters, lengths about every word size,
    // one long enough for several words, the empty text; and texts that match none of them.
    const std::vector<std::string> texts = {
        "", "a", "A", "ab", EncodeWin1250("łą"), EncodeWin1250("ŁĄ"), "Pieczywo", "PIECZYWO", "pieczywO",
        EncodeWin1250("Mięso i wędliny"), EncodeWin1250("MIĘSO I WĘDLINY"), "0123456789abcdef", "0123456789ABCDEF",
        "0123456789abcdefg", std::string(40, 'x'), std::string(40, 'X'), std::string(41, 'x'), "x\ty", "X\tY",
        EncodeWin1250("Żywność różna, dział numer 17 i dalej"), EncodeWin1250("ŻYWNOŚĆ RÓŻNA, DZIAŁ NUMER 17 I DALEJ"),
    };
    const std::vector<std::string> strangers = {"b", "Pieczyw", "PIECZYWO ", std::string(39, 'x'), "x y", "\xB9"};
    TTestRandom random(7);
    const auto next = [&random](std::uint64_t bound) { return static_cast<int>(random.Below(bound)); };
    TDepartmentTotals t;
    int looked = 0, found = 0;
    for (int step = 0; step < 20000; ++step) {
        const int op = next(100);
        if (op < 40) {
            Append(t, texts[static_cast<std::size_t>(next(static_cast<std::uint64_t>(texts.size())))]);
        } else if (op < 55 && t.CountRecords() > 0) {
            // Rewrites, of the name and (rarely) of the amount, which holds no text.
            const int r = next(static_cast<std::uint64_t>(t.CountRecords()));
            t.WriteCell(r, TDepartmentTotals::kName, texts[static_cast<std::size_t>(next(texts.size()))]);
        } else if (op < 57) {
            t.ResizeRecords(t.CountRecords() + next(3)); // unwritten records
        } else if (op < 59) {
            t.ResizeRecords(next(static_cast<std::uint64_t>(t.CountRecords()) + 1)); // shrink, or empty
        } else if (op < 60) {
            t.ResizeRecords(0);
        } else {
            const bool stranger = next(5) == 0;
            const std::string& text = stranger ? strangers[static_cast<std::size_t>(next(strangers.size()))]
                                               : texts[static_cast<std::size_t>(next(texts.size()))];
            const int column = next(8) == 0 ? TDepartmentTotals::kTurnover : TDepartmentTotals::kName;
            const int record = t.LocateText(column, text);
            ASSERT_EQ(record, PlainLocate(t, column, text)) << "step " << step << " column " << column << " '"
                                                             << DecodeWin1250(text) << "'";
            ++looked;
            found += record >= 0;
        }
    }
    EXPECT_GT(looked, 6000);
    EXPECT_GT(found, looked / 3);
}

TEST(DataTable, LocateTextOnTheAmountColumnFindsOnlyUnwrittenCells)
{
    TDepartmentTotals t;
    Append(t, "a");
    EXPECT_EQ(t.LocateText(TDepartmentTotals::kTurnover, ""), -1);
    t.ResizeRecords(3);
    t.WriteCell(1, TDepartmentTotals::kTurnover, TAmount());
    EXPECT_EQ(t.LocateText(TDepartmentTotals::kTurnover, ""), 2);
    EXPECT_EQ(t.LocateText(TDepartmentTotals::kTurnover, "0"), -1);
    t.WriteCell(2, TDepartmentTotals::kTurnover, TAmount::FromTenThousandths(5));
    EXPECT_EQ(t.LocateText(TDepartmentTotals::kTurnover, ""), -1);
    EXPECT_THROW(t.LocateText(2, ""), std::out_of_range);
}

TEST(TextIndex, FoldUpperCasesEveryByteAsTheCodePageDoes)
{
    // Every byte at every place of texts of 1 to 40 bytes: the words of eight, the tail and the
    // hash each see it.
    for (std::size_t size = 1; size <= 40; ++size) {
        for (int byte = 0; byte < 256; ++byte) {
            std::string text(size, 'q');
            text[byte % size] = static_cast<char>(byte);
            std::string folded(size, '\0');
            const std::uint32_t hash = TTextIndex::Fold(text, folded.data());
            ASSERT_EQ(folded, UpperCase1250(text)) << size << " " << byte;
            std::string again(size, '\0');
            ASSERT_EQ(TTextIndex::Fold(UpperCase1250(text), again.data()), hash) << size << " " << byte;
        }
    }
}
