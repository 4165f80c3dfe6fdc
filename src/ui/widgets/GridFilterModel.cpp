#include "ui/widgets/GridFilterModel.h"

#include "ui/widgets/GridRoles.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace vinta {

TGridFilterModel::TGridFilterModel(QObject* parent) : QSortFilterProxyModel(parent)
{
    setSortRole(kSortRole);
}

void TGridFilterModel::setSourceModel(QAbstractItemModel* source)
{
    for (const QMetaObject::Connection& connection : std::as_const(sourceConnections_))
        disconnect(connection);
    sourceConnections_.clear();
    keys_.Clear();
    if (source) {
        // Connected before the base class connects its own handlers, so that the keys are
        // current when it places new or changed rows.
        const auto clear = [this] { keys_.Clear(); };
        sourceConnections_ << connect(source, &QAbstractItemModel::modelReset, this, clear)
                           << connect(source, &QAbstractItemModel::layoutChanged, this, clear)
                           << connect(source, &QAbstractItemModel::rowsMoved, this, clear)
                           << connect(source, &QAbstractItemModel::columnsInserted, this, clear)
                           << connect(source, &QAbstractItemModel::columnsRemoved, this, clear)
                           << connect(source, &QAbstractItemModel::columnsMoved, this, clear);
        sourceConnections_ << connect(source, &QAbstractItemModel::rowsInserted, this,
                                      [this, source](const QModelIndex& parent, int first, int last) {
                                          if (!parent.isValid())
                                              keys_.RowsInserted(*source, first, last);
                                      });
        sourceConnections_ << connect(source, &QAbstractItemModel::rowsRemoved, this,
                                      [this](const QModelIndex& parent, int first, int last) {
                                          if (!parent.isValid())
                                              keys_.RowsRemoved(first, last);
                                      });
        sourceConnections_ << connect(
            source, &QAbstractItemModel::dataChanged, this,
            [this, source](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                if (topLeft.isValid() && !topLeft.parent().isValid())
                    keys_.RowsChanged(*source, topLeft.row(), bottomRight.row());
            });
    }
    QSortFilterProxyModel::setSourceModel(source);
}

void TGridFilterModel::sort(int column, Qt::SortOrder order)
{
    if (sourceModel())
        keys_.Rank(*sourceModel(), column);
    QSortFilterProxyModel::sort(column, order);
}

void TGridFilterModel::SetColumnFilter(int column, QSet<QString> allowed)
{
    filters_[column] = std::move(allowed);
    enabled_ = true;
    Refilter();
}

void TGridFilterModel::ClearColumnFilter(int column)
{
    if (filters_.erase(column) == 0)
        return;
    if (filters_.empty())
        enabled_ = true;
    Refilter();
}

void TGridFilterModel::ClearAllFilters()
{
    if (filters_.empty())
        return;
    filters_.clear();
    enabled_ = true;
    Refilter();
}

void TGridFilterModel::SetFiltersEnabled(bool enabled)
{
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    Refilter();
}

bool TGridFilterModel::HasFilter(int column) const
{
    return filters_.count(column) > 0;
}

bool TGridFilterModel::HasFilters() const
{
    return !filters_.empty();
}

bool TGridFilterModel::IsFiltered(int column) const
{
    return enabled_ && HasFilter(column);
}

bool TGridFilterModel::IsFiltered() const
{
    return enabled_ && HasFilters();
}

QList<int> TGridFilterModel::FilteredColumns() const
{
    QList<int> columns;
    for (const auto& filter : filters_)
        columns << filter.first;
    return columns;
}

QSet<QString> TGridFilterModel::AllowedTexts(int column) const
{
    const auto it = filters_.find(column);
    return it == filters_.end() ? QSet<QString>() : it->second;
}

QStringList TGridFilterModel::DistinctTexts(int column) const
{
    const QAbstractItemModel* source = sourceModel();
    if (!source || column < 0 || column >= source->columnCount())
        return {};
    const int rows = source->rowCount();
    keys_.Rank(*source, column);
    QSet<QString> seen;
    seen.reserve(rows);
    std::vector<std::pair<int, QString>> firsts;
    for (int row = 0; row < rows; ++row) {
        QString text = source->data(source->index(row, column), Qt::DisplayRole).toString();
        if (seen.contains(text))
            continue;
        seen.insert(text);
        firsts.emplace_back(row, std::move(text));
    }
    std::stable_sort(firsts.begin(), firsts.end(), [this, source, column](const auto& a, const auto& b) {
        return keys_.Less(*source, column, a.first, b.first);
    });
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(firsts.size()));
    for (auto& first : firsts)
        texts.append(std::move(first.second));
    return texts;
}

bool TGridFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (!enabled_)
        return true;
    const QAbstractItemModel* source = sourceModel();
    for (const auto& [column, allowed] : filters_) {
        const QString text =
            source->data(source->index(sourceRow, column, sourceParent), Qt::DisplayRole).toString();
        if (!allowed.contains(text))
            return false;
    }
    return true;
}

bool TGridFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    return keys_.Less(*sourceModel(), left.column(), left.row(), right.row());
}

void TGridFilterModel::Refilter()
{
    // One rearrangement of the whole view: filtering row by row would announce every removed
    // stretch of rows on its own, and a filter that keeps every other row of 100,000 would
    // then cost the views a quadratic time.
    invalidate();
    emit FiltersChanged();
}

} // namespace vinta
