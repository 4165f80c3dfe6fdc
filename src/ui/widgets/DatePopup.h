#pragma once
// The drop-down calendar of a date editor with the buttons "Dziś" and "Wyczyść". A click on a
// day, Enter or a button closes it with a choice; Esc or a click outside closes it without.
#include <QDate>
#include <QFrame>

class QCalendarWidget;
class QPushButton;

namespace vinta {

class TDatePopup : public QFrame {
    Q_OBJECT

public:
    // Opens on the selected date; "Dziś" picks today.
    TDatePopup(QDate selected, QDate today, QWidget* parent = nullptr);

    QCalendarWidget* Calendar() const { return calendar_; }
    QPushButton* TodayButton() const { return todayButton_; }
    QPushButton* ClearButton() const { return clearButton_; }

    // Shows the drop-down under the given rectangle (global coordinates), inside the screen.
    void ShowBelow(const QRect& anchor);

signals:
    void DatePicked(QDate date);
    void Cleared();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Pick(QDate date);

    QDate today_;
    QCalendarWidget* calendar_;
    QPushButton* todayButton_;
    QPushButton* clearButton_;
};

} // namespace vinta
