#pragma once
// A date editor: shows a date only, in the regional short date format, with a drop-down
// calendar (F4 or Alt+Down) that has the buttons "Dziś" and "Wyczyść".
//
// Its value is a date-time with three rules: a value the program puts in keeps its time of
// day (only the date shows); a date the user types or picks stands for 00:00 of that day; an
// emptied editor holds the null date. Typed text counts when the user leaves the field or
// presses Enter (Value() reads it even before). Text that is not a date then stays as typed,
// marked, with a tooltip that says why, while the value stays the last good one until the text
// is corrected; Esc puts back the text of the value.
#include "base/Clock.h"
#include "base/DateTime.h"

#include <QDate>
#include <QPointer>
#include <QWidget>


class QLineEdit;

namespace vinta {

class TDateCombo;
class TDatePopup;

class TDateEdit : public QWidget {
    Q_OBJECT

public:
    explicit TDateEdit(QWidget* parent = nullptr);

    TDateTime Value() const;
    void SetValue(TDateTime value);

    // Where "Dziś" and the hundred years of a two-digit year take today from: the clock of the
    // window that holds the editor, which outlives it; the system date until one is given.
    void UseClock(const TClock& clock);

    // Opens the drop-down calendar (as F4 does) and returns it.
    TDatePopup* ShowPopup();
    // The open drop-down, or null.
    TDatePopup* Popup() const;
    QLineEdit* LineEdit() const;
    // Why the text left in the editor is not a date; empty while it is one.
    QString Problem() const { return problem_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The date in the default locale's short date format; empty for an invalid date.
    static QString DateText(QDate date);
    // A date in the default locale's short date format, or with the day, month and year as
    // numbers in the format's order and any separators; a year of one or two digits lies within
    // fifty years of currentYear. Invalid where the text is no date.
    static QDate ParseDate(const QString& text, int currentYear);
    // Why a text is not a date, in words for the user; empty for a date.
    static QString WhyNotADate(const QString& text, int currentYear);
    // The day count of a date at 00:00, and the date of a day count (invalid for the null date).
    static TDateTime FromDate(QDate date);
    static QDate ToDate(TDateTime value);

signals:
    // The value changed, from the program, the keyboard or the calendar.
    void ValueChanged();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QDate Today() const;
    // The typed text as a value: kNullDate for empty, nothing for text that is no date.
    bool TypedValue(TDateTime& value) const;
    void Commit();
    void Take(TDateTime value);
    void ShowValue();
    // Marks the editor with why its text is not a date, or clears the mark for an empty problem.
    void Mark(const QString& problem);
    // The typed text given up: the value's text again, unmarked.
    void Restore();
    // Screen readers name the editor, its field and its button by the label that focuses it,
    // not by the date they show.
    void NameAfterLabel();

    TDateCombo* combo_;
    QPointer<TDatePopup> popup_;
    TDateTime value_ = kNullDate;
    bool edited_ = false;
    QString problem_;
    const TClock* clock_ = nullptr;
};

} // namespace vinta
