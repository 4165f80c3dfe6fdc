#include "analysis/DepartmentTally.h"

#include <string>

namespace vinta {

void TDepartmentTally::BeginText()
{
    // A running total belongs to the text whose number it carries; when the numbers wrap
    // around, the old ones are cleared so that none is taken for the new text's.
    if (++text_ == 0) {
        std::fill(runningText_.begin(), runningText_.end(), 0);
        text_ = 1;
    }
}

void TDepartmentTally::WriteRunningTotals(TDepartmentTotals& totals)
{
    for (const int record : touched_)
        totals.WriteCell(record, TDepartmentTotals::kTurnover, running_[static_cast<std::size_t>(record)]);
    touched_.clear();
}

int TDepartmentTally::Append(std::string_view name, TDepartmentTotals& totals)
{
    const int record = totals.CountRecords();
    totals.ResizeRecords(record + 1);
    totals.WriteCell(record, TDepartmentTotals::kName, std::string(name));
    totals.WriteCell(record, TDepartmentTotals::kTurnover, TAmount());
    KeepRecords(totals.CountRecords());
    // From here on the totals go straight to the table: the running ones are written first.
    if (totals.CountRecords() == kManyFrom)
        WriteRunningTotals(totals);
    return record;
}

void TDepartmentTally::Grow(std::size_t needed)
{
    const std::size_t size = std::max(needed, 2 * successor_.size());
    successor_.resize(size, -1);
    running_.resize(size);
    runningText_.resize(size, 0);
}

} // namespace vinta
