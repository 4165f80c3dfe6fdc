#pragma once
// A Qt model that sits on a data table without copying it: it asks the table for every cell
// and turns the table's notices into the model's signals.
// moc cannot parse the C++20 library headers that the core's headers bring in, and needs none
// of their names.
#ifndef Q_MOC_RUN
#include "base/RegionalSettings.h"
#include "tables/DataTable.h"
#endif

#include <QAbstractTableModel>

namespace vinta {

class TTableModel : public QAbstractTableModel, private TTableObserver {
    Q_OBJECT
public:
    // The model observes the table from now until it is destroyed.
    TTableModel(TDataTable& table, TRegionalSettings settings, QObject* parent = nullptr);
    ~TTableModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    const TDataTable& Table() const { return table_; }
    const TRegionalSettings& Settings() const { return settings_; }

private:
    void RecordsAppending(int first, int last) override;
    void RecordsAppended() override;
    void TableResetting() override;
    void TableReset() override;
    void CellsChanged(int record, int firstColumn, int lastColumn) override;

    TDataTable& table_;
    TRegionalSettings settings_;
};

} // namespace vinta
