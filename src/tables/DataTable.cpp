#include "tables/DataTable.h"

#include "base/Text1250.h"

#include <stdexcept>
#include <utility>

namespace vinta {
namespace {

const std::string kEmptyText;

} // namespace

TDataTable::TDataTable(std::vector<TColumnInfo> columns)
    : columns_(std::move(columns)), columnCount_(columns_.size()), indexes_(columnCount_)
{
}

const TColumnInfo& TDataTable::Column(int column) const
{
    CheckColumn(column);
    return columns_[static_cast<std::size_t>(column)];
}

void TDataTable::CheckRecord(int record) const
{
    if (record < 0 || record >= count_)
        throw std::out_of_range("record " + std::to_string(record) + " of " + std::to_string(count_));
}

void TDataTable::CheckColumn(int column) const
{
    if (column < 0 || column >= ColumnCount())
        throw std::out_of_range("column " + std::to_string(column));
}

void TDataTable::ResizeRecords(int count)
{
    if (count < 0)
        throw std::out_of_range("record count " + std::to_string(count));
    const int old = count_;
    TTableObserver* const observer = count == old ? nullptr : Notify();
    const bool appending = count > old;
    if (observer) {
        if (appending)
            observer->RecordsAppending(old, count - 1);
        else
            observer->TableResetting();
    }
    cells_.resize(static_cast<std::size_t>(count) * columnCount_);
    if (count == 0)
        cells_.shrink_to_fit();
    count_ = count;
    for (std::size_t c = 0; c < indexes_.size(); ++c) {
        TTextIndex* index = indexes_[c].get();
        if (!index)
            continue;
        // Entries at or past the new end were the first of their text, so no record below
        // the end carries that text.
        if (count < old)
            index->DropFrom(count);
        for (int r = old; r < count; ++r)
            IndexAdd(*index, static_cast<int>(c), r);
    }
    if (observer) {
        if (appending)
            observer->RecordsAppended();
        else
            observer->TableReset();
    }
}

void TDataTable::BeginUpdate()
{
    if (updateDepth_++ == 0 && observer_)
        observer_->TableResetting();
}

void TDataTable::EndUpdate()
{
    if (--updateDepth_ == 0 && observer_)
        observer_->TableReset();
}

void TDataTable::WriteSlot(std::size_t slot, int record, int column, TCellValue value)
{
    const TValueType type = columns_[static_cast<std::size_t>(column)].type;
    if ((type == TValueType::Text && std::holds_alternative<TAmount>(value)) ||
        (type == TValueType::Amount && std::holds_alternative<std::string>(value)))
        throw std::invalid_argument("value of the wrong type for column " + std::to_string(column));
    if (TTextIndex* index = indexes_[static_cast<std::size_t>(column)].get()) {
        const TCellValue old = std::exchange(cells_[slot], std::move(value));
        IndexRemove(*index, column, record, old);
        IndexAdd(*index, column, record);
    } else {
        cells_[slot] = std::move(value);
    }
    if (TTableObserver* observer = Notify())
        observer->CellsChanged(record, column, column);
}

const std::string* TDataTable::KeySource(int record, int column) const
{
    const TCellValue& cell = cells_[static_cast<std::size_t>(record) * columnCount_ +
                                    static_cast<std::size_t>(column)];
    if (const auto* text = std::get_if<std::string>(&cell))
        return text;
    return std::holds_alternative<std::monostate>(cell) ? &kEmptyText : nullptr;
}

void TDataTable::IndexAdd(TTextIndex& index, int column, int record) const
{
    if (const std::string* source = KeySource(record, column))
        index.Add(record, *source);
}

void TDataTable::IndexRemove(TTextIndex& index, int column, int record, const TCellValue& old)
{
    std::string_view oldText;
    if (const auto* text = std::get_if<std::string>(&old))
        oldText = *text;
    else if (!std::holds_alternative<std::monostate>(old))
        return;
    if (!index.Remove(record, oldText))
        return;
    // The record was the first of its text: the next one, if any, takes its place. Rewriting
    // a cell is rare (the commands only write fresh records), so a scan is fine here.
    for (int r = record + 1; r < count_; ++r) {
        const std::string* source = KeySource(r, column);
        if (source && EqualIgnoringCase1250(*source, oldText)) {
            index.Add(r, *source);
            break;
        }
    }
}

TTextIndex& TDataTable::IndexOf(int column) const
{
    auto& slot = indexes_[static_cast<std::size_t>(column)];
    if (!slot) {
        slot = std::make_unique<TTextIndex>();
        for (int r = 0; r < count_; ++r)
            IndexAdd(*slot, column, r);
    }
    return *slot;
}

} // namespace vinta
