#include "cli/ReportCommand.h"

#include "analysis/CommandFlow.h"
#include "base/DateWindow.h"
#include "base/Failure.h"
#include "cli/ReadAheadFiles.h"
#include "cli/ReportExport.h"
#include "analysis/FilesInTurn.h"
#include "cli/TerminalText.h"
#include "export/CellText.h"
#include "export/ExportFailure.h"
#include "export/ExportFormat.h"
#include "export/ExportName.h"
#include "export/ExportToFile.h"
#include "export/TextWriter.h"
#include "tables/DepartmentTotals.h"
#include "tables/FileList.h"

#include <cerrno>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <system_error>

namespace vinta {
namespace {

constexpr const char* kProgram = "vinta-report: ";
constexpr const char* kTryHelp = "Try 'vinta-report --help' for more information.\n";

enum class TOutput { Table, Tsv, List };
enum class TRequest { Run, Help, Version };

struct TOptions {
    TRequest request = TRequest::Run;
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

bool TakesValue(std::string_view option)
{
    return option == "--from" || option == "--to" || option == "--export" || option == "--format";
}

// The words that a value missing after the option would have been.
std::string ValueNeeded(std::string_view option)
{
    if (option == "--export")
        return "a FILE";
    if (option == "--format")
        return "xls, html, xml or txt";
    return "a date";
}

// Why the folder cannot be searched, or nullopt where it is a folder.
std::optional<std::string> FolderProblem(const std::string& folder)
{
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0)
        return "FOLDER " + folder + ": " + std::system_category().message(errno);
    if (!S_ISDIR(status.st_mode))
        return "FOLDER " + folder + ": " + std::system_category().message(ENOTDIR);
    return std::nullopt;
}

// The usage error's text (bytes, as given), or nullopt where the arguments are good. Options
// are read in order: --help and --version end the reading, so a mistake before them counts.
std::optional<std::string> ParseArguments(const std::vector<std::string>& args, TOptions& options)
{
    bool haveFolder = false;
    bool onlyFolder = false; // after "--" every argument is the folder
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (onlyFolder || arg.size() < 2 || arg[0] != '-') {
            if (haveFolder)
                return "one FOLDER only";
            options.folder = arg;
            haveFolder = true;
            continue;
        }
        if (arg == "--") {
            onlyFolder = true;
            continue;
        }
        // --name=value stands for --name value.
        const std::size_t equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
        const std::string option = arg.substr(0, equals);
        std::optional<std::string> value;
        if (equals != std::string::npos)
            value = arg.substr(equals + 1);
        if (TakesValue(option)) {
            if (!value) {
                if (i + 1 == args.size())
                    return option + " needs " + ValueNeeded(option);
                value = args[++i];
            }
            if (option == "--from" || option == "--to") {
                const auto date = ParseIsoDate(*value);
                if (!date)
                    return "not a date YYYY-MM-DD: " + *value;
                (option == "--from" ? options.from : options.to) = date;
            } else if (option == "--export") {
                options.exportFile = *value;
            } else if (!(options.exportFormat = ExportFormatNamed(*value))) {
                return "not a format (xls, html, xml, txt): " + *value;
            }
            continue;
        }
        const bool known = option == "--list" || option == "--tsv" || option == "--one-thread" ||
                           option == "--help" || option == "-h" || option == "--version";
        if (!known)
            return "unknown option " + option;
        if (value)
            return option + " takes no value";
        if (option == "--help" || option == "-h") {
            options.request = TRequest::Help;
            return std::nullopt;
        }
        if (option == "--version") {
            options.request = TRequest::Version;
            return std::nullopt;
        }
        if (option == "--one-thread") {
            options.oneThread = true;
        } else {
            if (options.output != TOutput::Table)
                return "--list and --tsv go alone";
            options.output = option == "--list" ? TOutput::List : TOutput::Tsv;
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
    // Found now rather than after a long analysis that would write nothing.
    if (options.exportFile && TrimNameBytes(*options.exportFile).empty())
        return "--export FILE is empty";
    return FolderProblem(options.folder);
}

// Where the analysis takes the files' bytes from: by default the next file is copied in while
// one is analysed, on a thread of the command line's own, with the additions and the failures
// in the same order; with --one-thread each file is read when its turn comes.
std::unique_ptr<TFileSource> FileSourceFor(const TOptions& options)
{
    if (options.oneThread)
        return std::make_unique<TFilesInTurn>();
    return std::make_unique<TReadAheadFiles>();
}

} // namespace

TReportCommand::TReportCommand(TRegionalSettings settings, const TClock& clock, TProgramVersion version)
    : settings_(std::move(settings)), clock_(clock), version_(std::move(version))
{
}

const char* TReportCommand::Usage()
{
    return "usage: vinta-report [--from YYYY-MM-DD] [--to YYYY-MM-DD] [--one-thread]\n"
           "                    [--list | --tsv | --export FILE [--format xls|html|xml|txt]] FOLDER\n"
           "       vinta-report --help | --version\n"
           "  Adds up the department turnover of the zeroing reports in the .txt files of\n"
           "  FOLDER and below, written and dated from --from 00:00 to the end of --to\n"
           "  (default: the whole previous month).\n"
           "  --tsv   one line per department: name, TAB, amount with four decimals\n"
           "  --list  the files found: name, TAB, write time, TAB, full path; no analysis\n"
           "  --export FILE  the totals written to FILE as the export dialog writes them\n"
           "          (default format xls; the format's extension added to a name without one)\n"
           "  --one-thread  each file read only when its turn comes, as the desktop program\n"
           "          reads them (by default the next file is read while one is analysed)\n"
           "  --help, -h  this text\n"
           "  --version  the version of the program's version block\n"
           "  A value may also follow its option after \"=\" (--from=2024-01-01).\n"
           "  Exit status: 0 done; 1 the search, the analysis or the export failed;\n"
           "  2 bad usage. \"--\" ends the options.\n";
}

int TReportCommand::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    TOptions options;
    if (const auto problem = ParseArguments(args, options)) {
        // As GNU programs do: the problem, and where the usage is, not the whole usage again.
        err << kProgram << EscapeField(*problem) << "\n" << kTryHelp;
        return 2;
    }
    if (options.request == TRequest::Help) {
        out << Usage();
        return out.flush() ? 0 : 1;
    }
    if (options.request == TRequest::Version) {
        std::string version;
        try {
            version = version_();
        } catch (const EFailure& failure) {
            err << kProgram << EscapeField(ErrorReportText(failure.MessageBytes())) << "\n";
            return 1;
        }
        if (version.empty()) {
            err << kProgram << "the executable carries no version block\n";
            return 1;
        }
        out << "vinta-report " << EscapeField(version) << "\n";
        return out.flush() ? 0 : 1;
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
        if (options.output != TOutput::List)
            flow.AnalyzeFiles(window, files, totals, *FileSourceFor(options));
    } catch (const EFailure& failure) {
        // The totals added before the failure are still printed, as the window keeps them. The
        // message names a file, whose name may hold anything.
        err << kProgram << EscapeField(ErrorReportText(failure.MessageBytes())) << "\n";
        status = 1;
    }
    if (options.exportFile) {
        // Written with the export dialog's exporter; a failed analysis writes no file.
        if (status == 0) {
            try {
                ExportToFile(AllDepartments(totals, settings_), *options.exportFile,
                             options.exportFormat.value_or(TExportFormat::Excel));
            } catch (const EExportFailure& failure) {
                // Each line of the message on a line of its own; a break inside the file name
                // is escaped like any other.
                err << kProgram << EscapeField(failure.Headline()) << "\n";
                if (failure.Cause())
                    err << kProgram << EscapeField(*failure.Cause()) << "\n";
                status = 1;
            }
        }
        return status;
    }
    switch (options.output) {
    case TOutput::List:
        // The names as their bytes, so that a name that is not UTF-8 can be told back.
        for (int r = 0; r < files.CountRecords(); ++r)
            out << EscapeField(files.ReadText(r, TFileList::kFileName)) << '\t'
                << CellDisplayText(files, r, TFileList::kWriteTime, settings_) << '\t'
                << EscapeField(files.ReadText(r, TFileList::kFullPath)) << '\n';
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
        err << kProgram << "cannot write the output\n";
        status = 1;
    }
    return status;
}

} // namespace vinta
