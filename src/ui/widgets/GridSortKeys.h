#pragma once
// The sort keys of a model's columns, read once per column so that sorting 100,000 rows asks
// the model for each key once instead of twice per comparison. A column read whole also gets
// each row's rank in its order, so that a sort compares two integers; rows added or changed
// since have no rank and compare by their keys until the column is ranked again.
#include <QCollator>
#include <QString>

#include <variant>
#include <vector>

class QAbstractItemModel;

namespace vinta {

class TGridSortKeys {
public:
    // Forgets every column read so far (after a reset or a rearrangement of the model).
    void Clear();
    // Keep the columns already read in step with the model's rows.
    void RowsInserted(const QAbstractItemModel& model, int first, int last);
    void RowsRemoved(int first, int last);
    void RowsChanged(const QAbstractItemModel& model, int first, int last);

    // Ranks again a column whose rows were added or changed since it was read, before a sort
    // of the whole column.
    void Rank(const QAbstractItemModel& model, int column);

    // Whether the left row sorts before the right one in the column: rows without a key first,
    // then numbers by value, then texts in the collation of the default locale.
    bool Less(const QAbstractItemModel& model, int column, int leftRow, int rightRow);

private:
    using TKey = std::variant<std::monostate, qint64, double, QString>;
    static constexpr int kNoRank = -1;
    struct TColumn {
        bool read = false;
        std::vector<TKey> keys;
        // Equal keys share a rank.
        std::vector<int> ranks;
        bool allRanked = false;
    };

    static TKey KeyOf(const QAbstractItemModel& model, int row, int column);
    TColumn& Column(const QAbstractItemModel& model, int column);
    bool KeyLess(const TKey& a, const TKey& b) const;
    void RankAll(TColumn& column) const;

    std::vector<TColumn> columns_;
    QCollator collator_;
};

} // namespace vinta
