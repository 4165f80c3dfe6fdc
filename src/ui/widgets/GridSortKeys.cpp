#include "ui/widgets/GridSortKeys.h"

#include "ui/widgets/GridRoles.h"

#include <QAbstractItemModel>
#include <QLocale>

#include <algorithm>
#include <numeric>

namespace vinta {
namespace {

// Rows without a key, numbers, texts: the order of the groups when a column mixes them.
int Group(std::size_t alternative)
{
    return alternative == 0 ? 0 : alternative == 3 ? 2 : 1;
}

} // namespace

void TGridSortKeys::Clear()
{
    columns_.clear();
}

void TGridSortKeys::RowsInserted(const QAbstractItemModel& model, int first, int last)
{
    for (std::size_t column = 0; column < columns_.size(); ++column) {
        TColumn& c = columns_[column];
        if (!c.read)
            continue;
        if (first > static_cast<int>(c.keys.size())) {
            c = TColumn();
            continue;
        }
        std::vector<TKey> added;
        added.reserve(static_cast<std::size_t>(last - first + 1));
        for (int row = first; row <= last; ++row)
            added.push_back(KeyOf(model, row, static_cast<int>(column)));
        c.keys.insert(c.keys.begin() + first, std::make_move_iterator(added.begin()),
                      std::make_move_iterator(added.end()));
        c.ranks.insert(c.ranks.begin() + first, added.size(), kNoRank);
        c.allRanked = false;
    }
}

void TGridSortKeys::RowsRemoved(int first, int last)
{
    for (TColumn& c : columns_) {
        if (!c.read)
            continue;
        if (last >= static_cast<int>(c.keys.size())) {
            c = TColumn();
            continue;
        }
        // The ranks left keep their order; gaps between them do not matter.
        c.keys.erase(c.keys.begin() + first, c.keys.begin() + last + 1);
        c.ranks.erase(c.ranks.begin() + first, c.ranks.begin() + last + 1);
    }
}

void TGridSortKeys::RowsChanged(const QAbstractItemModel& model, int first, int last)
{
    for (std::size_t column = 0; column < columns_.size(); ++column) {
        TColumn& c = columns_[column];
        if (!c.read)
            continue;
        for (int row = first; row <= last && row < static_cast<int>(c.keys.size()); ++row) {
            TKey key = KeyOf(model, row, static_cast<int>(column));
            if (key == c.keys[static_cast<std::size_t>(row)])
                continue;
            c.keys[static_cast<std::size_t>(row)] = std::move(key);
            c.ranks[static_cast<std::size_t>(row)] = kNoRank;
            c.allRanked = false;
        }
    }
}

TGridSortKeys::TKey TGridSortKeys::KeyOf(const QAbstractItemModel& model, int row, int column)
{
    const QModelIndex index = model.index(row, column);
    QVariant value = model.data(index, kSortRole);
    if (!value.isValid())
        value = model.data(index, Qt::DisplayRole);
    switch (value.typeId()) {
    case QMetaType::UnknownType:
        return std::monostate();
    case QMetaType::Bool:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return static_cast<qint64>(value.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        return value.toDouble();
    default:
        return value.toString();
    }
}

TGridSortKeys::TColumn& TGridSortKeys::Column(const QAbstractItemModel& model, int column)
{
    if (static_cast<std::size_t>(column) >= columns_.size())
        columns_.resize(static_cast<std::size_t>(column) + 1);
    TColumn& c = columns_[static_cast<std::size_t>(column)];
    const int rows = model.rowCount();
    // A model that changed without telling is read again rather than trusted.
    if (!c.read || static_cast<int>(c.keys.size()) != rows) {
        if (std::none_of(columns_.begin(), columns_.end(),
                         [](const TColumn& other) { return other.read; }))
            collator_ = QCollator(QLocale());
        c.keys.clear();
        c.keys.reserve(static_cast<std::size_t>(rows));
        for (int row = 0; row < rows; ++row)
            c.keys.push_back(KeyOf(model, row, column));
        c.read = true;
        RankAll(c);
    }
    return c;
}

bool TGridSortKeys::KeyLess(const TKey& a, const TKey& b) const
{
    if (a.index() == 1 && b.index() == 1)
        return std::get<1>(a) < std::get<1>(b);
    if (a.index() == 3 && b.index() == 3)
        return collator_.compare(std::get<3>(a), std::get<3>(b)) < 0;
    const int groupA = Group(a.index());
    const int groupB = Group(b.index());
    if (groupA != groupB)
        return groupA < groupB;
    if (groupA == 1) {
        const auto number = [](const TKey& k) {
            return k.index() == 1 ? static_cast<double>(std::get<1>(k)) : std::get<2>(k);
        };
        return number(a) < number(b);
    }
    return false;
}

void TGridSortKeys::RankAll(TColumn& c) const
{
    const auto rankBy = [&c](const auto& before) {
        std::vector<int> order(c.keys.size());
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), before);
        c.ranks.assign(c.keys.size(), kNoRank);
        int rank = 0;
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (i > 0 && before(order[i - 1], order[i]))
                ++rank;
            c.ranks[static_cast<std::size_t>(order[i])] = rank;
        }
        c.allRanked = true;
    };
    const auto isText = [](const TKey& key) { return key.index() == 3; };
    if (std::all_of(c.keys.begin(), c.keys.end(), isText)) {
        // The collation's own sort keys compare as bytes: cheaper than collating every pair.
        std::vector<QCollatorSortKey> sortKeys;
        sortKeys.reserve(c.keys.size());
        for (const TKey& key : c.keys)
            sortKeys.push_back(collator_.sortKey(std::get<3>(key)));
        rankBy([&sortKeys](int a, int b) {
            return sortKeys[static_cast<std::size_t>(a)].compare(sortKeys[static_cast<std::size_t>(b)]) < 0;
        });
        return;
    }
    rankBy([this, &c](int a, int b) {
        return KeyLess(c.keys[static_cast<std::size_t>(a)], c.keys[static_cast<std::size_t>(b)]);
    });
}

void TGridSortKeys::Rank(const QAbstractItemModel& model, int column)
{
    if (column < 0)
        return;
    TColumn& c = Column(model, column);
    if (!c.allRanked)
        RankAll(c);
}

bool TGridSortKeys::Less(const QAbstractItemModel& model, int column, int leftRow, int rightRow)
{
    if (column < 0)
        return leftRow < rightRow;
    const TColumn& c = Column(model, column);
    const auto rows = static_cast<int>(c.keys.size());
    if (leftRow < 0 || rightRow < 0 || leftRow >= rows || rightRow >= rows)
        return leftRow < rightRow;
    const int a = c.ranks[static_cast<std::size_t>(leftRow)];
    const int b = c.ranks[static_cast<std::size_t>(rightRow)];
    if (a != kNoRank && b != kNoRank)
        return a < b;
    return KeyLess(c.keys[static_cast<std::size_t>(leftRow)],
                   c.keys[static_cast<std::size_t>(rightRow)]);
}

} // namespace vinta
