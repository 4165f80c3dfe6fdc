#include "ui/TableModel.h"

#include "export/CellText.h"
#include "ui/widgets/GridRoles.h"

namespace vinta {

TTableModel::TTableModel(TDataTable& table, TRegionalSettings settings, QObject* parent)
    : QAbstractTableModel(parent), table_(table), settings_(std::move(settings))
{
    table_.SetObserver(this);
}

TTableModel::~TTableModel()
{
    table_.SetObserver(nullptr);
}

int TTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : table_.CountRecords();
}

int TTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : table_.ColumnCount();
}

QVariant TTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= table_.CountRecords() || index.column() >= table_.ColumnCount())
        return {};
    const bool amount = table_.Column(index.column()).type == TValueType::Amount;
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(CellDisplayText(table_, index.row(), index.column(), settings_));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(amount ? Qt::AlignRight | Qt::AlignVCenter
                                                        : Qt::AlignLeft | Qt::AlignVCenter));
    case kSortRole:
        if (amount)
            return QVariant::fromValue<qlonglong>(table_.ReadAmount(index.row(), index.column()).TenThousandths());
        return QString::fromStdString(CellDisplayText(table_, index.row(), index.column(), settings_));
    default:
        return {};
    }
}

QVariant TTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= table_.ColumnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return QString::fromStdString(ColumnCaption(table_, section));
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    return {};
}

Qt::ItemFlags TTableModel::flags(const QModelIndex& index) const
{
    // Read-only: rows can be selected, never edited.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void TTableModel::RecordsAppending(int first, int last)
{
    beginInsertRows({}, first, last);
}

void TTableModel::RecordsAppended()
{
    endInsertRows();
}

void TTableModel::TableResetting()
{
    beginResetModel();
}

void TTableModel::TableReset()
{
    endResetModel();
}

void TTableModel::CellsChanged(int record, int firstColumn, int lastColumn)
{
    emit dataChanged(index(record, firstColumn), index(record, lastColumn));
}

} // namespace vinta
