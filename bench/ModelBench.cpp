// The cost of the window's views on the core's work: the analysis of an archive and the search of
// a tree, each with the main window's models, filters and views attached to the tables and
// without them, in turn, in one process. Prints the medians and their ratio.
//
// Usage: vinta-bench-models analysis|search FOLDER FROM TO [RUNS]   (dates YYYY-MM-DD)
#include "analysis/CommandFlow.h"
#include "analysis/FilesInTurn.h"
#include "base/Clock.h"
#include "platform/regional/SystemRegionalSettings.h"
#include "tables/DepartmentTotals.h"
#include "tables/FileList.h"
#include "ui/TableModel.h"
#include "ui/widgets/GridView.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace vinta;

namespace {

TCivilDateTime ParseDate(const std::string& text, bool endOfDay)
{
    TCivilDateTime date{std::stoi(text.substr(0, 4)), std::stoi(text.substr(5, 2)), std::stoi(text.substr(8, 2)), 0, 0, 0, 0};
    if (endOfDay)
        date.hour = 23, date.minute = 59, date.second = 59, date.millisecond = 999;
    return date;
}

// A table shown as the main window shows it: model, filter and view, the view on screen.
struct TShownTable {
    TShownTable(TDataTable& table, const TRegionalSettings& settings)
        : model(table, settings), view(new TGridView)
    {
        view->setModel(&model);
        view->resize(600, 400);
        view->show();
    }
    TTableModel model;
    std::unique_ptr<TGridView> view;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (argc < 5) {
        std::fprintf(stderr, "usage: vinta-bench-models analysis|search FOLDER FROM TO [RUNS]\n");
        return 2;
    }
    const std::string mode = argv[1];
    const std::string folder = argv[2];
    const TDateWindow window{EncodeDateTime(ParseDate(argv[3], false)), EncodeDateTime(ParseDate(argv[4], true))};
    const int runs = argc > 5 ? std::stoi(argv[5]) : 9;
    const TSystemClock clock;
    const TRegionalSettings settings = SystemRegionalSettings();
    const TCommandFlow flow(settings, clock, "/");

    std::vector<double> bare;
    std::vector<double> shown;
    std::size_t rows = 0;
    for (int run = 0; run < runs; ++run) {
        for (const bool withViews : {false, true}) {
            TFileList files;
            TDepartmentTotals totals;
            std::unique_ptr<TShownTable> filesShown;
            std::unique_ptr<TShownTable> totalsShown;
            if (mode == "analysis")
                flow.SearchFiles(folder, window, files, totals);
            if (withViews) {
                filesShown = std::make_unique<TShownTable>(files, settings);
                totalsShown = std::make_unique<TShownTable>(totals, settings);
                QApplication::processEvents();
            }
            TFilesInTurn inTurn;
            const auto start = std::chrono::steady_clock::now();
            if (mode == "analysis")
                flow.AnalyzeFiles(window, files, totals, inTurn);
            else
                flow.SearchFiles(folder, window, files, totals);
            if (withViews)
                QApplication::processEvents(); // the views catch up as they would on screen
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            (withViews ? shown : bare).push_back(seconds);
            rows = static_cast<std::size_t>(mode == "analysis" ? totals.CountRecords() : files.CountRecords());
        }
    }
    const double bareMedian = Median(bare);
    const double shownMedian = Median(shown);
    std::printf("%s of %zu rows: bare %.4f s, with the window's views %.4f s, ratio %.3f\n", mode.c_str(), rows,
                bareMedian, shownMedian, shownMedian / bareMedian);
    return 0;
}
