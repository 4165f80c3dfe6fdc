#pragma once
// The report walk: reads every listed file, finds the zeroing department-turnover reports and
// adds up the turnover per department over the reports dated in the window. The departments
// and their totals are kept by TDepartmentTally; the amounts are read by StrToAmount and, in
// the forms devices print, by the readers of AmountText.h.
#include "base/DateWindow.h"
#include "analysis/DepartmentTally.h"

#include <cstddef>
#include <string_view>

namespace vinta {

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

    // Empties the totals, then analyses every file of the list in record order, its bytes taken
    // from the source. A failure ends the run at once; the totals keep what was added before it.
    void AnalyzeFiles(const TFileList& files, TDepartmentTotals& totals, const TDateWindow& window,
                      TFileSource& source);

    // One file's text, adding to the totals as they stand; the turnover cells are written when
    // the text ends or a failure ends it.
    void AnalyzeText(std::string_view bytes, TDepartmentTotals& totals, const TDateWindow& window);

private:
    // The reports of one text: each header found, its date read four lines above it, and the
    // department block of a report dated in the window added up.
    void AnalyzeReports(std::string_view bytes, TDepartmentTotals& totals, const TDateWindow& window);
    // Reads one report's name and amount lines from the line at lineIndex (h + 3) on; returns
    // the start of the closing line, or the text's size where the text ended.
    std::size_t ParseDepartmentBlock(const TTextLines& lines, std::size_t headerLine,
                                     std::size_t lineIndex, TDepartmentTotals& totals);

    char dateSeparator_;
    int currentYear_;
    TDepartmentTally tally_;
};

// Whether the line holds a run of at least 48 tildes.
bool IsClosingLine(std::string_view line);

} // namespace vinta
