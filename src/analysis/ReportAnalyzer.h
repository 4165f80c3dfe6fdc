#pragma once
// The analysis: reads every listed file, finds the zeroing department-turnover reports and
// adds up the turnover per department over the reports dated in the window.
#include "base/Amount.h"
#include "base/DateWindow.h"
#include "analysis/FileBuffer.h"
#include "analysis/LineCursor.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vinta {

class TDepartmentTotals;
class TFileList;
class TFileSource;
class TTextLines;

// The header line holds this text, Windows-1250, matched byte for byte.
inline constexpr std::string_view kReportHeader =
    ".O B R O T \xD3 W   D Z I A \xA3 \xD3 W   Z E R U J \xA5 C Y";
// A line holding this run of tildes, where a department name is due, closes the report.
inline constexpr std::string_view kClosingTildes = "~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~~";
// The amount stands after the first 37 characters of its line.
inline constexpr std::size_t kAmountColumn = 37;
// The report date stands in the first 11 characters of the line four above the header.
inline constexpr std::size_t kDateWidth = 11;

class TReportAnalyzer {
public:
    // dateSeparator: the regional date separator as a Windows-1250 byte; currentYear completes
    // and windows the report dates.
    TReportAnalyzer(char dateSeparator, int currentYear);

    // Empties the totals, then analyses every file of the list in record order. A failure
    // ends the run at once; the totals keep what was added before it.
    // The files are read one after another with the analyzer's own buffer, or from the source.
    void AnalyzeFiles(const TFileList& files, TDepartmentTotals& totals, const TDateWindow& window);
    void AnalyzeFiles(const TFileList& files, TDepartmentTotals& totals, const TDateWindow& window,
                      TFileSource& source);

    // One file's text, adding to the totals as they stand; the turnover cells are written when
    // the text ends or a failure ends it.
    void AnalyzeText(std::string_view bytes, TDepartmentTotals& totals, const TDateWindow& window);

private:
    // Reads one report's name and amount lines from the line at lineIndex (h + 3) on; returns
    // the start of the closing line, or the text's size where the text ended.
    std::size_t ParseDepartmentBlock(const TTextLines& lines, std::size_t headerLine,
                                     std::size_t lineIndex, TDepartmentTotals& totals);

    // A name line trimmed, or nullopt for the closing line; an amount line's amount.
    static std::optional<std::string_view> NameLine(std::string_view text, const TLineCursor::TLine& line);
    static TAmount AmountLine(std::string_view text, const TLineCursor::TLine& line);
    // The department's record, appended with total 0 where the name is new.
    // previous: the record of the department before in the same report, -1 for the first.
    int Department(std::string_view name, int previous, TDepartmentTotals& totals);
    // Adds the amount to the department's total.
    void AddAmount(int record, TAmount amount, TDepartmentTotals& totals);
    // Appends the department with total 0.
    int Append(std::string_view name, TDepartmentTotals& totals);
    // Keeps a follower and a running total for every record, and a follower for the start of a
    // report.
    void KeepRecords(const TDepartmentTotals& totals);
    // The reports of one text; the totals met are added to the running totals.
    void AnalyzeReports(std::string_view bytes, TDepartmentTotals& totals, const TDateWindow& window);
    // Writes the running totals of the departments met to the table.
    void WriteRunningTotals(TDepartmentTotals& totals);

    char dateSeparator_;
    int currentYear_;
    TFileBuffer buffer_;
    // The record that followed each record in the last report (at record + 1), and the first
    // record of the last report (at 0): devices print their departments in the same order
    // every day. -1 where none has been seen.
    std::vector<int> successor_;
    // From this many departments on, the look-up tables and the totals outgrow the processor's
    // cache: the guess of the next department is tried, and the totals go straight to the table.
    static constexpr int kManyFrom = 4096;
    // Up while the guesses come true, down while they do not; guessing while above 0.
    static constexpr int kGuessingLimit = 16;
    int guessing_ = 0;
    // The total of each department met in this text, taken from the table at its first meeting
    // (runningText_ holds the text's number then), and the departments met.
    std::vector<TAmount> running_;
    std::vector<std::uint32_t> runningText_;
    std::vector<int> touched_;
    std::uint32_t text_ = 0; // the number of the text being read
};

// Whether the line holds a run of at least 48 tildes.
bool IsClosingLine(std::string_view line);

} // namespace vinta
