#include "TestTableModel.h"

#include "ui/widgets/GridRoles.h"

#include <QLocale>

namespace vinta::test {

TTestTableModel::TTestTableModel(std::vector<TTestRow> rows, QObject* parent)
    : QAbstractTableModel(parent),
      rows_(std::move(rows))
{
}

QString TTestTableModel::AmountText(qint64 amount)
{
    return QLocale().toCurrencyString(static_cast<double>(amount) / 10000.0);
}

int TTestTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TTestTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 2;
}

QVariant TTestTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const TTestRow& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == 0 ? row.name : AmountText(row.amount);
    case Qt::TextAlignmentRole:
        return index.column() == 1 ? QVariant(int(Qt::AlignRight | Qt::AlignVCenter)) : QVariant();
    case kSortRole:
        return index.column() == 0 ? QVariant(row.name) : QVariant(static_cast<qlonglong>(row.amount));
    default:
        return {};
    }
}

QVariant TTestTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    return section == 0 ? QStringLiteral("Dział") : QStringLiteral("Suma obrotów");
}

void TTestTableModel::Reset(std::vector<TTestRow> rows)
{
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

void TTestTableModel::Append(TTestRow row)
{
    const int at = rowCount();
    beginInsertRows(QModelIndex(), at, at);
    rows_.push_back(std::move(row));
    endInsertRows();
}

void TTestTableModel::SetAmount(int row, qint64 amount)
{
    rows_[static_cast<std::size_t>(row)].amount = amount;
    emit dataChanged(index(row, 1), index(row, 1));
}

void TTestTableModel::SetName(int row, const QString& name)
{
    rows_[static_cast<std::size_t>(row)].name = name;
    emit dataChanged(index(row, 0), index(row, 0));
}

} // namespace vinta::test
