#include "ui/widgets/GridFilterValues.h"

#include <algorithm>

namespace vinta {

TGridFilterValues::TGridFilterValues(QStringList texts, const QSet<QString>* allowed, QObject* parent)
    : QAbstractListModel(parent),
      texts_(std::move(texts)),
      checked_(static_cast<std::size_t>(texts_.size()), 1)
{
    if (allowed) {
        for (qsizetype row = 0; row < texts_.size(); ++row)
            checked_[static_cast<std::size_t>(row)] = allowed->contains(texts_[row]) ? 1 : 0;
    }
    checkedCount_ = static_cast<int>(std::count(checked_.begin(), checked_.end(), 1));
}

int TGridFilterValues::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(texts_.size());
}

QVariant TGridFilterValues::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= texts_.size())
        return {};
    if (role == Qt::DisplayRole)
        return texts_[index.row()];
    if (role == Qt::CheckStateRole)
        return IsChecked(index.row()) ? Qt::Checked : Qt::Unchecked;
    return {};
}

bool TGridFilterValues::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::CheckStateRole || index.row() >= texts_.size())
        return false;
    const char checked = value.toInt() == Qt::Checked ? 1 : 0;
    char& slot = checked_[static_cast<std::size_t>(index.row())];
    if (slot == checked)
        return true;
    slot = checked;
    checkedCount_ += checked ? 1 : -1;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    emit CheckedChanged();
    return true;
}

Qt::ItemFlags TGridFilterValues::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren;
}

QString TGridFilterValues::Text(int row) const
{
    return texts_.value(row);
}

bool TGridFilterValues::IsChecked(int row) const
{
    return row >= 0 && row < texts_.size() && checked_[static_cast<std::size_t>(row)] != 0;
}

int TGridFilterValues::CheckedCount() const
{
    return checkedCount_;
}

QSet<QString> TGridFilterValues::CheckedTexts() const
{
    QSet<QString> texts;
    texts.reserve(checkedCount_);
    for (qsizetype row = 0; row < texts_.size(); ++row) {
        if (checked_[static_cast<std::size_t>(row)])
            texts.insert(texts_[row]);
    }
    return texts;
}

void TGridFilterValues::SetAllChecked(bool checked)
{
    std::fill(checked_.begin(), checked_.end(), checked ? 1 : 0);
    checkedCount_ = checked ? static_cast<int>(texts_.size()) : 0;
    if (!texts_.isEmpty())
        emit dataChanged(index(0), index(static_cast<int>(texts_.size()) - 1), {Qt::CheckStateRole});
    emit CheckedChanged();
}

} // namespace vinta
