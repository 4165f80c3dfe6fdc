#pragma once
// The departments of the reports being read: each name line's department found among the
// totals, or appended with total 0 where its name is new, and each amount added to its total.
//
// The table's LocateText remembers the spellings it has found, so that a name written as before
// costs one hash of its bytes and one comparison, in whatever order the departments come. Its
// tables stay in the processor's cache up to a few thousand departments, and so do the totals
// kept beside them while a text is read (the running totals), written to the table when the
// text ends. Past that, every look-up and every total would wait for memory: the totals go
// straight to the table, and while devices keep their order the department that followed the
// previous one last time is tried before the look-up.
#include "base/Amount.h"
#include "base/Text1250.h"
#include "tables/DepartmentTotals.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vinta {

class TDepartmentTally {
public:
    // From this many departments on, the look-up tables and the totals outgrow the processor's
    // cache: the guess of the next department is tried, and the totals go straight to the table.
    static constexpr int kManyFrom = 4096;

    // A run over emptied totals begins: the order of the departments met so far is forgotten.
    void Restart() { std::fill(successor_.begin(), successor_.end(), -1); }

    // A text begins: no department has a running total yet.
    void BeginText();
    // The text has ended, or a failure has ended it: the running totals go to the table, which
    // then holds what the same additions straight to it would have given.
    void EndText(TDepartmentTotals& totals) { WriteRunningTotals(totals); }

    // A report's departments begin: a follower and a running total are kept for every record
    // of the table, also for records it gained between texts.
    void BeginReport(const TDepartmentTotals& totals) { KeepRecords(totals.CountRecords()); }

    // The department's record, appended with total 0 where the name is new, as the table's
    // case rules match names. previous: the record of the department before in the same
    // report, -1 for the first.
    int Department(std::string_view name, int previous, TDepartmentTotals& totals);
    // Adds the amount to the department's total.
    void AddAmount(int record, TAmount amount, TDepartmentTotals& totals);

private:
    // Appends the department with total 0.
    int Append(std::string_view name, TDepartmentTotals& totals);
    // Keeps a follower and a running total for each of `count` records, and a follower for the
    // start of a report.
    void KeepRecords(int count)
    {
        if (successor_.size() < static_cast<std::size_t>(count) + 1)
            Grow(static_cast<std::size_t>(count) + 1);
    }
    void Grow(std::size_t needed);
    // Writes the running totals of the departments met to the table.
    void WriteRunningTotals(TDepartmentTotals& totals);

    // The record that followed each record in the last report (at record + 1), and the first
    // record of the last report (at 0): devices print their departments in the same order
    // every day. -1 where none has been seen.
    std::vector<int> successor_;
    // Up while the guesses come true, down while they do not; guessing while above 0.
    static constexpr int kGuessingLimit = 16;
    int guessing_ = 0;
    // The total of each department met in this text, taken from the table at its first meeting
    // (runningText_ holds the text's number then), and the departments met.
    std::vector<TAmount> running_;
    std::vector<std::uint32_t> runningText_;
    std::vector<int> touched_;
    std::uint32_t text_ = 0; // the number of the text being read
};

// Inline: the report walk calls these once a department line.

[[gnu::always_inline]] inline int TDepartmentTally::Department(std::string_view name, int previous,
                                                               TDepartmentTotals& totals)
{
    // Every record remembered as a follower came from LocateText or was appended as new, so it
    // is the first record of its name: where the name equals its name in the case rules,
    // LocateText would give it too. Where the order changes from report to report the guess
    // would only cost a comparison, so it rests until the look-ups show the order again.
    const int count = totals.CountRecords();
    if (count < kManyFrom) [[likely]] {
        const int record = totals.LocateText(TDepartmentTotals::kName, name);
        return record >= 0 ? record : Append(name, totals);
    }
    const auto slot = static_cast<std::size_t>(previous + 1);
    const int guess = successor_[slot];
    int record = -1;
    if (guessing_ > 0 && guess >= 0 && guess < count &&
        EqualIgnoringCase1250(totals.ReadText(guess, TDepartmentTotals::kName), name)) {
        record = guess;
        guessing_ = std::min(guessing_ + 1, kGuessingLimit);
    } else {
        record = totals.LocateText(TDepartmentTotals::kName, name);
        guessing_ = record == guess && record >= 0 ? std::min(guessing_ + 1, kGuessingLimit)
                                                   : std::max(guessing_ - 1, 0);
    }
    if (record < 0)
        record = Append(name, totals);
    successor_[slot] = record;
    return record;
}

[[gnu::always_inline]] inline void TDepartmentTally::AddAmount(int record, TAmount amount, TDepartmentTotals& totals)
{
    // A few thousand totals stay in the processor's cache beside the look-up tables and are
    // met again and again in one text; past that, each is met about once a text and goes
    // straight to the table.
    if (totals.CountRecords() >= kManyFrom) [[unlikely]] {
        totals.WriteCell(record, TDepartmentTotals::kTurnover,
                         totals.ReadAmount(record, TDepartmentTotals::kTurnover) + amount);
        return;
    }
    const auto r = static_cast<std::size_t>(record);
    if (runningText_[r] != text_) {
        runningText_[r] = text_;
        running_[r] = totals.ReadAmount(record, TDepartmentTotals::kTurnover);
        touched_.push_back(record);
    }
    running_[r] = running_[r] + amount;
}

} // namespace vinta
