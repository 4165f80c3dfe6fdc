#include "analysis/ReportAnalyzer.h"

#include "analysis/AmountText.h"
#include "analysis/FileSource.h"
#include "analysis/LineCursor.h"
#include "analysis/ReportDate.h"
#include "analysis/StrToAmount.h"
#include "analysis/TextLines.h"
#include "base/Failure.h"
#include "base/Text1250.h"
#include "tables/DepartmentTotals.h"
#include "tables/FileList.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>

namespace vinta {
namespace {

// The first header at or after from, as an offset; npos where there is none. The search runs
// memchr over the header's rarest byte, the capital Ą, which ordinary text seldom holds, and
// checks the whole header only where it stands.
std::size_t FindHeader(std::string_view text, std::size_t from)
{
    constexpr std::size_t kProbe = kReportHeader.find('\xA5');
    static_assert(kProbe != std::string_view::npos && kProbe > 0);
    if (text.size() < kReportHeader.size() || from > text.size() - kReportHeader.size())
        return std::string_view::npos;
    const char* const begin = text.data();
    const char* const last = begin + (text.size() - kReportHeader.size()); // last possible start
    const char* probe = begin + from + kProbe;
    while (probe <= last + kProbe) {
        probe = static_cast<const char*>(std::memchr(probe, '\xA5', static_cast<std::size_t>(last + kProbe - probe) + 1));
        if (!probe)
            return std::string_view::npos;
        const char* start = probe - kProbe;
        if (std::memcmp(start, kReportHeader.data(), kReportHeader.size()) == 0)
            return static_cast<std::size_t>(start - begin);
        ++probe;
    }
    return std::string_view::npos;
}

// The bits below count (count below 64).
constexpr std::uint64_t LowBits(std::size_t count)
{
    return (std::uint64_t{1} << count) - 1;
}

// The bytes from the first to the last whose bits stand in the mask of the 64 from start: the
// trimmed text where the mask holds the non-blank bytes of one line, empty where it holds none.
std::string_view MaskedText(std::string_view text, std::size_t start, std::uint64_t mask)
{
    if (mask == 0)
        return {};
    const auto first = static_cast<std::size_t>(std::countr_zero(mask));
    const auto last = static_cast<std::size_t>(63 - std::countl_zero(mask));
    return {text.data() + start + first, last - first + 1};
}

// The name of a department line: the line trimmed, or nullopt for a closing line.
[[gnu::always_inline]] inline std::optional<std::string_view> NameLine(std::string_view text,
                                                                       const TLineCursor::TLine& line)
{
    const std::string_view whole(text.data() + line.start, line.end - line.start);
    if (line.isShort) {
        // A closing line is at least as long as its tildes.
        if (whole.size() >= kClosingTildes.size() && IsClosingLine(whole))
            return std::nullopt;
        return MaskedText(text, line.start, line.nonBlank);
    }
    if (IsClosingLine(whole))
        return std::nullopt;
    return Trim(whole);
}

// The amount of an amount line: the line without its first 37 characters, trimmed, through
// StrToAmount with the separator "."; in the forms devices print, read straight from the line.
[[gnu::always_inline]] inline TAmount AmountLine(std::string_view text, const TLineCursor::TLine& line)
{
    if (line.isShort) {
        const std::uint64_t mask = line.nonBlank & ~LowBits(kAmountColumn);
        if (std::int64_t units = 0; GlancedCentsAmount(text.data() + line.start, mask, units) ||
                                    GlancedPlainAmount(text.data() + line.start, mask, units))
            return TAmount::FromTenThousandths(units);
        return StrToAmount(MaskedText(text, line.start, mask), '.');
    }
    const std::string_view whole = text.substr(line.start, line.end - line.start);
    return StrToAmount(Trim(whole.size() > kAmountColumn ? whole.substr(kAmountColumn) : std::string_view()), '.');
}

// "List index out of bounds" for the line that stands offset lines below the header line.
[[noreturn]] void ThrowLineIndex(const TTextLines& lines, std::size_t headerLine, std::int64_t offset)
{
    throw EListError(static_cast<std::int64_t>(lines.LineNumber(headerLine)) + offset);
}

} // namespace

bool IsClosingLine(std::string_view line)
{
    // Jump from tilde to tilde: a name line seldom holds any.
    const std::size_t need = kClosingTildes.size();
    std::size_t pos = line.find('~');
    while (pos != std::string_view::npos && line.size() - pos >= need) {
        std::size_t run = 1;
        while (run < need && line[pos + run] == '~')
            ++run;
        if (run == need)
            return true;
        pos = line.find('~', pos + run);
    }
    return false;
}

TReportAnalyzer::TReportAnalyzer(char dateSeparator, int currentYear)
    : dateSeparator_(dateSeparator), currentYear_(currentYear)
{
}

void TReportAnalyzer::AnalyzeFiles(const TFileList& files, TDepartmentTotals& totals,
                                   const TDateWindow& window, TFileSource& source)
{
    totals.ResizeRecords(0);
    tally_.Restart();
    const int count = files.CountRecords();
    for (int r = 0; r < count; ++r)
        AnalyzeText(source.Load(files, r), totals, window);
}

void TReportAnalyzer::AnalyzeText(std::string_view bytes, TDepartmentTotals& totals,
                                  const TDateWindow& window)
{
    // The totals of the departments met are kept beside the table while the text is read, and
    // written to it when the text ends, also when a failure ends it.
    tally_.BeginText();
    try {
        AnalyzeReports(bytes, totals, window);
    } catch (...) {
        tally_.EndText(totals);
        throw;
    }
    tally_.EndText(totals);
}

void TReportAnalyzer::AnalyzeReports(std::string_view bytes, TDepartmentTotals& totals, const TDateWindow& window)
{
    const TTextLines lines(bytes);
    const std::string_view text = lines.Text();
    // The scan stands at the start of a line; the lines before the next header are examined
    // and hold none, so the search jumps straight to it.
    std::size_t lineIndex = 0;
    while (lines.Exists(lineIndex)) {
        const std::size_t hit = FindHeader(text, lineIndex);
        if (hit == std::string_view::npos)
            return;
        const std::size_t header = lines.LineStartOf(hit, lineIndex);
        // The last line is never examined.
        if (!lines.Exists(lines.NextLine(header)))
            return;

        std::size_t dateLine = header;
        for (std::int64_t back = 1; back <= 4; ++back) {
            if (dateLine == 0)
                throw EListError(back - 1 - 4);
            dateLine = lines.PreviousLine(dateLine);
        }
        const std::string_view dateText = Trim(lines.Line(dateLine).substr(0, kDateWidth));
        const TDateTime reportDate = StrToReportDate(dateText, dateSeparator_, currentYear_);

        lineIndex = header;
        for (int i = 0; i < 3; ++i)
            lineIndex = lines.NextLine(lineIndex);
        if (window.Contains(reportDate))
            lineIndex = ParseDepartmentBlock(lines, header, lineIndex, totals);
        if (lines.Exists(lineIndex))
            lineIndex = lines.NextLine(lineIndex);
    }
}

#if defined(__x86_64__) && !defined(__clang__)
// The department lines are most of the work: a copy for processors of the last decade (shifts
// by a register, counting zero bits, wide vectors) besides the one for every x86-64.
[[gnu::target_clones("arch=x86-64-v3", "default")]]
#endif
std::size_t TReportAnalyzer::ParseDepartmentBlock(const TTextLines& lines, std::size_t headerLine,
                                                  std::size_t lineIndex, TDepartmentTotals& totals)
{
    const std::string_view text = lines.Text();
    std::int64_t offset = 3; // lineIndex stands this many lines below the header
    if (!lines.Exists(lineIndex))
        ThrowLineIndex(lines, headerLine, offset);
    TLineCursor cursor(lines, lineIndex);
    tally_.BeginReport(totals);
    const std::size_t size = text.size(); // a line starts below it
    int previous = -1;
    for (;;) {
        const TLineCursor::TLine nameLine = cursor.Take();
        const std::optional<std::string_view> name = NameLine(text, nameLine);
        if (!name)
            return lineIndex;
        // The amount is read before the department is looked up, which does not depend on it,
        // so that the two overlap; the department is still listed before a missing amount
        // line ends the run.
        const bool amountThere = nameLine.next < size;
        std::size_t next = nameLine.next;
        TAmount amount;
        if (amountThere) {
            const TLineCursor::TLine amountLine = cursor.Take();
            amount = AmountLine(text, amountLine);
            next = amountLine.next;
        }
        const int record = tally_.Department(*name, previous, totals);
        previous = record;
        if (!amountThere)
            ThrowLineIndex(lines, headerLine, offset + 1);
        tally_.AddAmount(record, amount, totals);
        lineIndex = next;
        offset += 2;
        if (lineIndex >= size)
            return lineIndex;
    }
}

} // namespace vinta
