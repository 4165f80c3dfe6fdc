// The grid over 100,000 department totals: sorting by each column in both orders, filtering
// on half the names and clearing the filter, and opening a column's filter drop-down, each
// through the filter model and a shown 800 x 600 view with its filter bar (so the sizing and
// painting of the rows on screen, and the filter put into words, count). Each time is set against a reference on the same keys in the same run:
// std::sort of the names (std::vector<std::string>) or the amounts, and a plain loop that
// copies the rows passing the filter. Median of five runs; prints a Markdown table.
#include "ui/widgets/GridFilterBar.h"
#include "ui/widgets/GridFilterModel.h"
#include "ui/widgets/GridFilterPopup.h"
#include "ui/widgets/GridHeaderView.h"
#include "ui/widgets/GridRoles.h"
#include "ui/widgets/GridView.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QLocale>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

using namespace vinta;

namespace {

constexpr int kRows = 100'000;
constexpr int kRuns = 5;

struct TRow {
    QString name;
    qint64 amount;
    QString amountText;
};

class TTotalsModel : public QAbstractTableModel {
public:
    explicit TTotalsModel(std::vector<TRow> rows) : rows_(std::move(rows)) {}

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : 2;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const TRow& row = rows_[static_cast<std::size_t>(index.row())];
        switch (role) {
        case Qt::DisplayRole:
            return index.column() == 0 ? row.name : row.amountText;
        case Qt::TextAlignmentRole:
            return index.column() == 1 ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
        case kSortRole:
            return index.column() == 0 ? QVariant(row.name)
                                       : QVariant(static_cast<qlonglong>(row.amount));
        default:
            return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        return section == 0 ? QStringLiteral("Dział") : QStringLiteral("Suma obrotów");
    }
    // What the analysis does when it fills the table again.
    void Refill()
    {
        beginResetModel();
        endResetModel();
    }
    const std::vector<TRow>& Rows() const { return rows_; }

private:
    std::vector<TRow> rows_;
};

// Department names as tills carry them: a goods group, a counter or code, now and then a long
// description that wraps in the grid.
std::vector<TRow> MakeRows()
{
    static const char* const kGroups[] = {"Pieczywo",
                                          "Nabiał",
                                          "Alkohol",
                                          "Warzywa",
                                          "Owoce",
                                          "Mięso",
                                          "Wędliny",
                                          "Ryby",
                                          "Słodycze",
                                          "Napoje",
                                          "Chemia gospodarcza",
                                          "Kosmetyki",
                                          "Prasa",
                                          "Wyroby tytoniowe",
                                          "Zabawki",
                                          "Artykuły biurowe",
                                          "Przyprawy",
                                          "Mrożonki",
                                          "Konserwy",
                                          "Kawa i herbata",
                                          "Żywność ekologiczna",
                                          "Ćwiczenia szkolne",
                                          "Środki czystości",
                                          "Łakocie"};
    const QLocale locale;
    std::vector<TRow> rows;
    rows.reserve(kRows);
    std::uint64_t seed = 0x9E3779B97F4A7C15ull;
    const auto next = [&seed] {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return seed >> 33;
    };
    for (int i = 0; i < kRows; ++i) {
        QString name = QString::fromUtf8(kGroups[next() % std::size(kGroups)]);
        name += QStringLiteral(" %1").arg(static_cast<int>(next() % 1'000'000), 6, 10, QLatin1Char('0'));
        if (i % 40 == 0)
            name += QStringLiteral(" sprzedaż na wagę w opakowaniach zbiorczych, stoisko przy wejściu");
        const qint64 amount = static_cast<qint64>(next() % 11'000'000'000ull) - 1'000'000'000;
        rows.push_back({name, amount, locale.toCurrencyString(static_cast<double>(amount) / 10000.0)});
    }
    return rows;
}

double Seconds(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Median of the runs of `timed`, each after an untimed `prepare`.
double Median(const std::function<void()>& prepare, const std::function<void()>& timed)
{
    std::vector<double> runs;
    for (int run = 0; run < kRuns; ++run) {
        prepare();
        runs.push_back(Seconds(timed));
    }
    std::sort(runs.begin(), runs.end());
    return runs[runs.size() / 2];
}

// Lets the view do what it queued and paint what is on screen.
void Show(TGridView& view)
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    view.viewport()->repaint();
}

struct TLine {
    const char* operation;
    double ours;
    const char* reference;
    double theirs;
};

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));

    TTotalsModel model(MakeRows());
    TGridView view;
    view.SetSourceModel(&model);
    view.SetColumnProportions({240, 109});
    view.resize(800, 600);
    view.show();
    // The bar the main window keeps under each grid, which puts every filter into words.
    TGridFilterBar bar;
    bar.SetView(&view);
    Show(view);
    TGridFilterModel& filter = *view.FilterModel();

    std::vector<std::string> names;
    std::vector<std::int64_t> amounts;
    for (const TRow& row : model.Rows()) {
        names.push_back(row.name.toStdString());
        amounts.push_back(row.amount);
    }
    std::vector<std::string> sortedNames;
    std::vector<std::int64_t> sortedAmounts;
    const double sortNames =
        Median([&] { sortedNames = names; }, [&] { std::sort(sortedNames.begin(), sortedNames.end()); });
    const double sortAmounts = Median([&] { sortedAmounts = amounts; },
                                      [&] { std::sort(sortedAmounts.begin(), sortedAmounts.end()); });

    // Half the distinct names, every other one in sorted order.
    QSet<QString> half;
    std::unordered_set<std::string> halfKeys;
    {
        std::vector<std::string> distinct = names;
        std::sort(distinct.begin(), distinct.end());
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        for (std::size_t i = 0; i < distinct.size(); i += 2) {
            half.insert(QString::fromStdString(distinct[i]));
            halfKeys.insert(distinct[i]);
        }
    }
    struct TPlainRow {
        std::string name;
        std::int64_t amount;
    };
    std::vector<TPlainRow> plain;
    for (std::size_t i = 0; i < names.size(); ++i)
        plain.push_back({names[i], amounts[i]});
    std::vector<TPlainRow> kept;
    const double copyRows = Median([&] { kept.clear(); },
                                   [&] {
                                       for (const TPlainRow& row : plain) {
                                           if (halfKeys.count(row.name) > 0)
                                               kept.push_back(row);
                                       }
                                   });

    std::vector<TLine> lines;
    const auto unsorted = [&] {
        view.sortByColumn(-1, Qt::AscendingOrder);
        filter.ClearAllFilters();
        model.Refill();
        Show(view);
    };
    for (int column = 0; column < 2; ++column) {
        const char* reference = column == 0 ? "std::sort of the names" : "std::sort of the amounts";
        const double theirs = column == 0 ? sortNames : sortAmounts;
        const double ascending = Median(unsorted, [&] {
            view.sortByColumn(column, Qt::AscendingOrder);
            Show(view);
        });
        const double descending = Median(
            [&] {
                view.sortByColumn(column, Qt::AscendingOrder);
                Show(view);
            },
            [&] {
                view.sortByColumn(column, Qt::DescendingOrder);
                Show(view);
            });
        lines.push_back({column == 0 ? "sort by name, ascending (after a refill)"
                                     : "sort by amount, ascending (after a refill)",
                         ascending, reference, theirs});
        lines.push_back({column == 0 ? "sort by name, descending" : "sort by amount, descending",
                         descending, reference, theirs});
    }
    const double filterHalf = Median(unsorted, [&] {
        filter.SetColumnFilter(0, half);
        Show(view);
    });
    lines.push_back(
        {"filter on half the names", filterHalf, "loop copying the rows that pass", copyRows});
    const double clearFilter = Median(
        [&] {
            filter.SetColumnFilter(0, half);
            Show(view);
        },
        [&] {
            filter.ClearColumnFilter(0);
            Show(view);
        });
    lines.push_back({"clear that filter", clearFilter, "loop copying the rows that pass", copyRows});
    const double filterSorted = Median(
        [&] {
            unsorted();
            view.sortByColumn(1, Qt::AscendingOrder);
            Show(view);
        },
        [&] {
            filter.SetColumnFilter(0, half);
            Show(view);
        });
    lines.push_back({"filter on half the names, sorted by amount", filterSorted,
                     "loop copying the rows that pass", copyRows});
    const double dropDown = Median(unsorted, [&] {
        TGridFilterPopup* popup = view.GridHeader()->OpenFilterPopup(0);
        popup->repaint();
        popup->close();
    });
    lines.push_back({"open the name filter drop-down", dropDown, "std::sort of the names", sortNames});

    std::printf(
        "| operation on %d rows | ours | reference | reference time | ratio |\n|---|---|---|---|---|\n",
        kRows);
    for (const TLine& line : lines)
        std::printf("| %s | %.1f ms | %s | %.1f ms | %.1f |\n", line.operation, line.ours * 1000,
                    line.reference, line.theirs * 1000, line.ours / line.theirs);
    return 0;
}
