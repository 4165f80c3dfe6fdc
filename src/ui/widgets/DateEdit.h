#pragma once
// A date editor: shows a date only, in the regional short date format, with a drop-down
// calendar (F4 or Alt+Down) that has the buttons "Dziś" and "Wyczyść".
//
// Its value is a date-time with three rules: a value the program puts in keeps its time of
// day (only the date shows); a date the user types or picks stands for 00:00 of that day; an
// emptied editor holds the null date. Typed text counts when the user leaves the field or
// presses Enter (Value() reads it even before); text that is not a date then gives way to the
// last good value.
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

    // Where "Dziś" and a date typed without its year take today from: the clock of the window
    // that holds the editor, which outlives it; the system date until one is given.
    void UseClock(const TClock& clock);

    // Opens the drop-down calendar (as F4 does) and returns it.
    TDatePopup* ShowPopup();
    // The open drop-down, or null.
    TDatePopup* Popup() const;
    QLineEdit* LineEdit() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The date in the default locale's short date format; empty for an invalid date.
    static QString DateText(QDate date);
    // A date in the default locale's short date format, or with the day, month and year as
    // numbers in the format's order and any separators; a year of one or two digits lies within
    // fifty years of currentYear. Invalid where the text is no date.
    static QDate ParseDate(const QString& text, int currentYear);
    // The day count of a date at 00:00, and the date of a day count (invalid for the null date).
    static TDateTime FromDate(QDate date);
    static QDate ToDate(TDateTime value);

signals:
    // The value changed, from the program, the keyboard or the calendar.
    void ValueChanged();

protected:
    void changeEvent(QEvent* event) override;

private:
    QDate Today() const;
    // The typed text as a value: kNullDate for empty, nothing for text that is no date.
    bool TypedValue(TDateTime& value) const;
    void Commit();
    void Take(TDateTime value);
    void ShowValue();

    TDateCombo* combo_;
    QPointer<TDatePopup> popup_;
    TDateTime value_ = kNullDate;
    bool edited_ = false;
    const TClock* clock_ = nullptr;
};

} // namespace vinta
