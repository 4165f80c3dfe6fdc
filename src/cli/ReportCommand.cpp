#include "cli/ReportCommand.h"

#include "base/DateWindow.h"
#include "base/Failure.h"
#include "base/Utf8.h"
#include "cli/ReadAheadFiles.h"
#include "cli/ReportExport.h"
#include "analysis/CommandFlow.h"
#include "export/CellText.h"
#include "export/ExportFailure.h"
#include "export/ExportFormat.h"
#include "export/ExportToFile.h"
#include "export/TextWriter.h"
#include "tables/DepartmentTotals.h"
#include "tables/FileList.h"

#include <optional>

namespace vinta {
namespace {

enum class TOutput { Table, Tsv, List };

struct TOptions {
    std::optional<TCivilDateTime> from;
    std::optional<TCivilDateTime> to;
    TOutput output = TOutput::Table;
    std::string folder;
    std::optional<std::string> exportFile;
    std::optional<TExportFormat> exportFormat;
    bool oneThread = false;
};

// YYYY-MM-DD, a date that exists.
std::optional<TCivilDateTime> ParseIsoDate(std::string_view text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-')
        return std::nullopt;
    int parts[3] = {0, 0, 0};
    const std::size_t starts[3] = {0, 5, 8};
    const std::size_t lengths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p) {
        for (std::size_t i = starts[p]; i < starts[p] + lengths[p]; ++i) {
            if (text[i] < '0' || text[i] > '9')
                return std::nullopt;
            parts[p] = parts[p] * 10 + (text[i] - '0');
        }
    }
    if (!IsValidDate(parts[0], parts[1], parts[2]))
        return std::nullopt;
    return TCivilDateTime{parts[0], parts[1], parts[2], 0, 0, 0, 0};
}

// The usage error's text, or nullopt where the arguments are good.
std::optional<std::string> ParseArguments(const std::vector<std::string>& args, TOptions& options)
{
    bool haveFolder = false;
    bool onlyFolder = false; // after "--" every argument is the folder
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (!onlyFolder && (arg == "--from" || arg == "--to")) {
            if (i + 1 == args.size())
                return arg + " needs a date";
            const auto date = ParseIsoDate(args[++i]);
            if (!date)
                return "not a date YYYY-MM-DD: " + args[i];
            (arg == "--from" ? options.from : options.to) = date;
        } else if (!onlyFolder && (arg == "--list" || arg == "--tsv")) {
            if (options.output != TOutput::Table)
                return "--list and --tsv go alone";
            options.output = arg == "--list" ? TOutput::List : TOutput::Tsv;
        } else if (!onlyFolder && (arg == "--export" || arg == "--format")) {
            if (i + 1 == args.size())
                return arg + (arg == "--export" ? " needs a FILE" : " needs xls, html, xml or txt");
            const std::string& value = args[++i];
            if (arg == "--export") {
                options.exportFile = value;
            } else if (!(options.exportFormat = ExportFormatNamed(value))) {
                return "not a format (xls, html, xml, txt): " + value;
            }
        } else if (!onlyFolder && arg == "--one-thread") {
            options.oneThread = true;
        } else if (!onlyFolder && arg == "--") {
            onlyFolder = true;
        } else if (!onlyFolder && arg.size() > 1 && arg[0] == '-') {
            return "unknown option " + arg;
        } else if (haveFolder) {
            return "one FOLDER only";
        } else {
            options.folder = arg;
            haveFolder = true;
        }
    }
    if (!haveFolder)
        return "FOLDER is missing";
    // An unset variable in a script gives "", which must not turn into a search of everything.
    if (options.folder.empty())
        return "FOLDER is empty (write / to search the whole file system)";
    if (options.exportFile && options.output != TOutput::Table)
        return "--export goes without --list and --tsv";
    if (options.exportFormat && !options.exportFile)
        return "--format goes with --export";
    return std::nullopt;
}

} // namespace

namespace {

// Every control character of the text escaped: C0 and DEL as \xHH, C1 as \u00HH, TAB, CR and LF
// as \t, \r and \n (TAB only where escapeTab), and the backslash doubled so that an escape
// cannot be mistaken for text.
std::string Escape(std::string_view utf8, bool escapeTab)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\t') {
            out += escapeTab ? "\\t" : "\t";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else if (c == 0xC2 && i + 1 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) < 0xA0 &&
                   static_cast<unsigned char>(utf8[i + 1]) >= 0x80) {
            // U+0080 to U+009F, two bytes in UTF-8.
            const auto code = static_cast<unsigned char>(utf8[++i]);
            out += "\\u00";
            out += kHex[code >> 4];
            out += kHex[code & 0xF];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

} // namespace

std::string EscapeField(std::string_view utf8)
{
    return Escape(utf8, true);
}

std::string EscapeTableText(std::string_view utf8)
{
    return Escape(utf8, false);
}

TReportCommand::TReportCommand(TRegionalSettings settings, const TClock& clock)
    : settings_(std::move(settings)), clock_(clock)
{
}

const char* TReportCommand::Usage()
{
    return "usage: vinta-report [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--one-thread]\n"
           "                    [--list | --tsv | --export FILE [--format xls|html|xml|txt]] FOLDER\n"
           "  Adds up the department turnover of the zeroing reports in the .txt files of\n"
           "  FOLDER and below, written and dated from --from 00:00 to the end of --to\n"
           "  (default: the whole previous month).\n"
           "  --tsv   one line per department: name, TAB, amount with four decimals\n"
           "  --list  the files found: name, TAB, write time, TAB, full path; no analysis\n"
           "  --export FILE  the totals written to FILE as the export dialog writes them\n"
           "          (default format xls; the format's extension added to a name without one)\n"
           "  --one-thread  each file read only when its turn comes, as the desktop program\n"
           "          reads them (by default the next file is read while one is analysed)\n";
}

int TReportCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    TOptions options;
    if (const auto problem = ParseArguments(args, options)) {
        err << "vinta-report: " << EscapeField(DecodeFileName(*problem)) << "\n" << Usage();
        return 2;
    }
    TDateWindow window = TDateWindow::PreviousMonth(clock_.Now());
    if (options.from)
        window.begin = EncodeDateTime(*options.from);
    if (options.to)
        window.end = EndOfDay(options.to->year, options.to->month, options.to->day);

    TFileList files;
    TDepartmentTotals totals;
    int status = 0;
    try {
        // An empty FOLDER is bad usage, so the search never starts at the root by itself.
        TCommandFlow flow(settings_, clock_, "/");
        flow.SearchFiles(options.folder, window, files, totals);
        if (options.output != TOutput::List) {
            // The next file is copied in while one is analysed, on a thread of the command
            // line's own; the order of the additions and of the failures is the same.
            TReadAheadFiles readAhead;
            flow.AnalyzeFiles(window, files, totals, options.oneThread ? nullptr : &readAhead);
        }
    } catch (const EFailure& failure) {
        // The totals added before the failure are still printed, as the window keeps them. The
        // message names a file, whose name may hold anything.
        err << EscapeField(ErrorReportText(failure.what())) << "\n";
        status = 1;
    }

    if (options.exportFile) {
        // Written with the export dialog's exporter; a failed analysis writes no file.
        if (status == 0) {
            try {
                ExportToFile(AllDepartments(totals, settings_), *options.exportFile,
                             options.exportFormat.value_or(TExportFormat::Excel));
            } catch (const EExportFailure& failure) {
                // The message's own lines kept, the file name in them escaped like any other.
                const std::string message = failure.Message("\n");
                std::string_view rest = message;
                for (std::size_t lineEnd; (lineEnd = rest.find('\n')) != std::string_view::npos;
                     rest.remove_prefix(lineEnd + 1))
                    err << EscapeField(rest.substr(0, lineEnd)) << "\n";
                err << EscapeField(rest) << "\n";
                status = 1;
            }
        }
        return status;
    }

    switch (options.output) {
    case TOutput::List:
        for (int r = 0; r < files.CountRecords(); ++r)
            out << EscapeField(CellDisplayText(files, r, TFileList::kFileName, settings_)) << '\t'
                << CellDisplayText(files, r, TFileList::kWriteTime, settings_) << '\t'
                << EscapeField(CellDisplayText(files, r, TFileList::kFullPath, settings_)) << '\n';
        break;
    case TOutput::Tsv:
        for (int r = 0; r < totals.CountRecords(); ++r)
            out << EscapeField(CellDisplayText(totals, r, TDepartmentTotals::kName, settings_)) << '\t'
                << totals.ReadAmount(r, TDepartmentTotals::kTurnover).ToExactText() << '\n';
        break;
    case TOutput::Table: {
        // The text export's layout, with the terminal's line ends and escapes.
        TExportTable table = AllDepartments(totals, settings_);
        for (TExportColumn& column : table.columns)
            column.caption = EscapeTableText(column.caption);
        for (auto& row : table.rows)
            for (TExportCell& cell : row)
                cell.text = EscapeTableText(cell.text);
        out << FormatAlignedTable(table, "\n");
        break;
    }
    }
    out.flush();
    if (!out && status == 0) {
        err << "vinta-report: cannot write the output\n";
        status = 1;
    }
    return status;
}

} // namespace vinta
