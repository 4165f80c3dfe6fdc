#pragma once
// A table of records with typed columns, the unbound data behind a grid. Records are numbered
// from 0 in the order of addition; everything goes in and out through five operations.
#include "base/Amount.h"
#include "tables/TextIndex.h"

#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vinta {

// An unwritten cell holds std::monostate.
using TCellValue = std::variant<std::monostate, std::string, TAmount>;

enum class TValueType { Text, Amount };

// Where a text column's bytes come from, which decides how they become characters on screen:
// electronic-copy text is Windows-1250, names of the file system are the system's own bytes.
enum class TTextSource { Windows1250, FileSystem };

struct TColumnInfo {
    std::string caption; // UTF-8, as a view shows it
    TValueType type = TValueType::Text;
    TTextSource source = TTextSource::Windows1250;
};

// Told of every change, so that a view can sit on the table without copying it. The notices
// come in pairs around the change (a view must hear of rows before it may ask for them), and a
// run of changes bracketed by BeginUpdate and EndUpdate comes as one reset at its end.
class TTableObserver {
public:
    virtual ~TTableObserver() = default;
    // Records first to last are about to be appended, and then have been.
    virtual void RecordsAppending(int first, int last) = 0;
    virtual void RecordsAppended() = 0;
    // The table is about to change as a whole (emptied, shrunk, or a run of changes), and then has.
    virtual void TableResetting() = 0;
    virtual void TableReset() = 0;
    // Columns first to last of one record have a new value.
    virtual void CellsChanged(int record, int firstColumn, int lastColumn) = 0;
};

class TDataTable {
public:
    explicit TDataTable(std::vector<TColumnInfo> columns);
    virtual ~TDataTable() = default;
    TDataTable(const TDataTable&) = delete;
    TDataTable& operator=(const TDataTable&) = delete;

    int ColumnCount() const { return static_cast<int>(columnCount_); }
    const TColumnInfo& Column(int column) const;

    int CountRecords() const { return count_; }
    // 0 empties the table; a larger count appends unwritten records.
    void ResizeRecords(int count);
    const TCellValue& ReadCell(int record, int column) const { return cells_[Slot(record, column)]; }
    // An amount column takes amounts only, a text column texts only.
    void WriteCell(int record, int column, TCellValue value)
    {
        const std::size_t slot = Slot(record, column);
        // An amount over an amount, as a running total is written: no type to check, since
        // only an amount column holds amounts, and nothing for a text index to hear.
        const auto* amount = std::get_if<TAmount>(&value);
        if (auto* cell = std::get_if<TAmount>(&cells_[slot]); cell && amount) {
            *cell = *amount;
            if (TTableObserver* observer = Notify())
                observer->CellsChanged(record, column, column);
            return;
        }
        WriteSlot(slot, record, column, std::move(value));
    }
    // The first record in record order whose text in the column equals the given text once
    // both are upper-cased by the Windows-1250 rules; -1 where there is none. Whole texts are
    // compared; an unwritten cell counts as the empty text. Constant time per look-up.
    int LocateText(int column, std::string_view text) const
    {
        if (static_cast<unsigned>(column) >= columnCount_)
            CheckColumn(column);
        const TTextIndex* index = indexes_[static_cast<std::size_t>(column)].get();
        return (index ? *index : IndexOf(column)).Find(text);
    }

    // The text of a cell, empty for an unwritten one.
    std::string_view ReadText(int record, int column) const
    {
        const auto* text = std::get_if<std::string>(&ReadCell(record, column));
        return text ? std::string_view(*text) : std::string_view();
    }
    // The amount of a cell, 0 for an unwritten one.
    TAmount ReadAmount(int record, int column) const
    {
        const auto* amount = std::get_if<TAmount>(&ReadCell(record, column));
        return amount ? *amount : TAmount();
    }

    void SetObserver(TTableObserver* observer) { observer_ = observer; }

    // A run of changes that the observer hears of once, as a reset, when the outermost run ends.
    void BeginUpdate();
    void EndUpdate();
    // Brackets a run of changes for its scope, also when a failure leaves it.
    class TUpdate {
    public:
        explicit TUpdate(TDataTable& table) : table_(table) { table_.BeginUpdate(); }
        ~TUpdate() { table_.EndUpdate(); }
        TUpdate(const TUpdate&) = delete;
        TUpdate& operator=(const TUpdate&) = delete;

    private:
        TDataTable& table_;
    };

private:
    // Inline, as every department line reads two cells; the checks throw out of line.
    std::size_t Slot(int record, int column) const
    {
        if (static_cast<unsigned>(record) >= static_cast<unsigned>(count_))
            CheckRecord(record);
        if (static_cast<unsigned>(column) >= columnCount_)
            CheckColumn(column);
        return static_cast<std::size_t>(record) * columnCount_ + static_cast<std::size_t>(column);
    }
    // The observer to tell of a single change: none while a run of changes is open.
    TTableObserver* Notify() const { return updateDepth_ == 0 ? observer_ : nullptr; }
    void WriteSlot(std::size_t slot, int record, int column, TCellValue value);
    void CheckRecord(int record) const;
    void CheckColumn(int column) const;
    TTextIndex& IndexOf(int column) const;
    void IndexRemove(TTextIndex& index, int column, int record, const TCellValue& old);
    void IndexAdd(TTextIndex& index, int column, int record) const;
    // The text a record shows to the index: an unwritten cell is the empty text, an amount none.
    const std::string* KeySource(int record, int column) const;

    std::vector<TColumnInfo> columns_;
    std::size_t columnCount_; // columns_.size(), kept apart for the cell arithmetic of every access
    std::vector<TCellValue> cells_;
    int count_ = 0;
    TTableObserver* observer_ = nullptr;
    int updateDepth_ = 0;
    // The first record of each text, built for a column on its first look-up.
    mutable std::vector<std::unique_ptr<TTextIndex>> indexes_;
};

} // namespace vinta
