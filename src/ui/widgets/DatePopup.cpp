#include "ui/widgets/DatePopup.h"

#include "ui/widgets/ButtonEnterKey.h"
#include "ui/widgets/PopupPlacement.h"

#include <QCalendarWidget>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace vinta {

TDatePopup::TDatePopup(QDate selected, QDate today, QWidget* parent)
    : QFrame(parent, Qt::Popup),
      today_(today)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameStyle(QFrame::Box | QFrame::Plain);

    calendar_ = new QCalendarWidget(this);
    calendar_->setLocale(QLocale());
    calendar_->setFirstDayOfWeek(QLocale().firstDayOfWeek());
    calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    calendar_->setGridVisible(false);
    // The years a date-time value can hold.
    calendar_->setDateRange(QDate(1, 1, 1), QDate(9999, 12, 31));
    if (selected.isValid())
        calendar_->setSelectedDate(selected);

    todayButton_ = new QPushButton(QStringLiteral("Dziś"), this);
    clearButton_ = new QPushButton(QStringLiteral("Wyczyść"), this);
    for (QPushButton* button : {todayButton_, clearButton_}) {
        button->setAutoDefault(false);
        button->setFocusPolicy(Qt::TabFocus);
    }

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(todayButton_);
    buttons->addWidget(clearButton_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 4);
    layout->setSpacing(4);
    layout->addWidget(calendar_);
    layout->addLayout(buttons);

    connect(calendar_, &QCalendarWidget::clicked, this, &TDatePopup::Pick);
    connect(calendar_, &QCalendarWidget::activated, this, &TDatePopup::Pick);
    connect(todayButton_, &QPushButton::clicked, this, [this] { Pick(today_); });
    connect(clearButton_, &QPushButton::clicked, this, [this] {
        emit Cleared();
        close();
    });
    setFocusProxy(calendar_);
    // Enter on a focused button presses it, as Space does.
    new TButtonEnterKey(this);
}

void TDatePopup::ShowBelow(const QRect& anchor)
{
    adjustSize();
    move(PopupPositionBelow(anchor, size()));
    show();
    calendar_->setFocus(Qt::PopupFocusReason);
}

void TDatePopup::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape ||
        (event->key() == Qt::Key_Up && (event->modifiers() & Qt::AltModifier)) ||
        (event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier)) {
        close();
        return;
    }
    QFrame::keyPressEvent(event);
}

void TDatePopup::Pick(QDate date)
{
    emit DatePicked(date);
    close();
}

} // namespace vinta
