#pragma once
// The rows and order a grid shows: a filter on the shown texts of any columns and a sort by
// the columns' sort keys (GridRoles.h).
//
// Filters outlive the source model's resets: a filter keeps its allowed texts, and texts that
// no longer occur simply match nothing, so a refilled grid stays filtered as the user left it
// (the header and the filter bar show that it is). The sort order also stays.
//
// The filters can be switched off as a whole and on again without losing them; a column's
// filter set anew switches them on.
#include "ui/widgets/GridSortKeys.h"

#include <QList>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QStringList>

#include <map>

namespace vinta {

class TGridFilterModel : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit TGridFilterModel(QObject* parent = nullptr);

    void setSourceModel(QAbstractItemModel* source) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Shows only the rows whose shown text in the column is one of the allowed texts.
    void SetColumnFilter(int column, QSet<QString> allowed);
    void ClearColumnFilter(int column);
    void ClearAllFilters();
    // Off: every row shows, and the filters wait to be switched on again.
    void SetFiltersEnabled(bool enabled);
    bool FiltersEnabled() const { return enabled_; }
    // A filter is set on the column (switched on or off).
    bool HasFilter(int column) const;
    bool HasFilters() const;
    // A filter on the column hides rows now: it is set and the filters are on.
    bool IsFiltered(int column) const;
    bool IsFiltered() const;
    QSet<QString> AllowedTexts(int column) const;
    // The columns that have a filter, in ascending order.
    QList<int> FilteredColumns() const;

    // The column's distinct shown texts over all source rows, in the column's sort order.
    QStringList DistinctTexts(int column) const;

signals:
    void FiltersChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    void Refilter();

    std::map<int, QSet<QString>> filters_;
    bool enabled_ = true;
    mutable TGridSortKeys keys_;
    QList<QMetaObject::Connection> sourceConnections_;
};

} // namespace vinta
