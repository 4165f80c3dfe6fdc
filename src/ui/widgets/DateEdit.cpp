#include "ui/widgets/DateEdit.h"

#include "ui/widgets/DateCombo.h"
#include "ui/widgets/DatePopup.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <utility>

namespace vinta {
namespace {

// The width the main window gives its date editors.
constexpr int kPreferredWidth = 121;

// A one- or two-digit year in the hundred years that reach fifty years back from now.
int WindowYear(int shortYear, int currentYear)
{
    const int start = currentYear - 50;
    int year = start - start % 100 + shortYear;
    if (year < start)
        year += 100;
    return year;
}

QDate NumericDate(const QString& text, const QString& format, int currentYear)
{
    static const QRegularExpression separators(QStringLiteral("[^\\p{L}\\p{N}]+"));
    const QStringList parts = text.split(separators, Qt::SkipEmptyParts);
    if (parts.size() != 3)
        return {};
    for (const QString& part : parts) {
        if (part.size() > 4 || !std::all_of(part.begin(), part.end(), [](QChar c) {
                return c >= QLatin1Char('0') && c <= QLatin1Char('9');
            }))
            return {};
    }
    // Day, month and year in the order the format names them.
    std::array<std::pair<qsizetype, char>, 3> order{{{format.indexOf(QLatin1Char('d')), 'd'},
                                                     {format.indexOf(QLatin1Char('M')), 'M'},
                                                     {format.indexOf(QLatin1Char('y')), 'y'}}};
    std::sort(order.begin(), order.end());
    int day = 0;
    int month = 0;
    int year = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const QString& part = parts[static_cast<qsizetype>(i)];
        const int number = part.toInt();
        switch (order[i].second) {
        case 'd':
            if (part.size() > 2)
                return {};
            day = number;
            break;
        case 'M':
            if (part.size() > 2)
                return {};
            month = number;
            break;
        default:
            year = part.size() <= 2 ? WindowYear(number, currentYear) : number;
        }
    }
    const QDate date(year, month, day);
    return date.isValid() && year >= 1 ? date : QDate();
}

} // namespace

TDateEdit::TDateEdit(QWidget* parent)
    : QWidget(parent),
      combo_(new TDateCombo(this))
{
    combo_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo_->setMinimumContentsLength(8);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(combo_);
    setFocusPolicy(combo_->focusPolicy());
    setFocusProxy(combo_);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    QLineEdit* edit = combo_->lineEdit();
    connect(edit, &QLineEdit::textEdited, this, [this] { edited_ = true; });
    connect(edit, &QLineEdit::editingFinished, this, &TDateEdit::Commit);
    connect(combo_, &TDateCombo::PopupRequested, this, [this] { ShowPopup(); });
    ShowValue();
}

TDateTime TDateEdit::Value() const
{
    TDateTime typed = value_;
    if (edited_ && TypedValue(typed))
        return typed;
    return value_;
}

void TDateEdit::SetValue(TDateTime value)
{
    edited_ = false;
    Take(value);
    ShowValue();
}

void TDateEdit::UseClock(const TClock& clock)
{
    clock_ = &clock;
}

TDatePopup* TDateEdit::Popup() const
{
    return popup_;
}

QLineEdit* TDateEdit::LineEdit() const
{
    return combo_->lineEdit();
}

TDatePopup* TDateEdit::ShowPopup()
{
    if (popup_)
        return popup_;
    Commit();
    const QDate today = Today();
    const QDate shown = ToDate(value_);
    popup_ = new TDatePopup(shown.isValid() ? shown : today, today, this);
    connect(popup_, &TDatePopup::DatePicked, this, [this](QDate date) {
        edited_ = false;
        Take(FromDate(date));
    });
    connect(popup_, &TDatePopup::Cleared, this, [this] {
        edited_ = false;
        Take(kNullDate);
    });
    popup_->ShowBelow(QRect(combo_->mapToGlobal(QPoint(0, 0)), combo_->size()));
    return popup_;
}

QSize TDateEdit::sizeHint() const
{
    return {kPreferredWidth, combo_->sizeHint().height()};
}

QSize TDateEdit::minimumSizeHint() const
{
    return {std::min(kPreferredWidth, combo_->minimumSizeHint().width()),
            combo_->minimumSizeHint().height()};
}

QString TDateEdit::DateText(QDate date)
{
    return date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : QString();
}

QDate TDateEdit::ParseDate(const QString& text, int currentYear)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    const QLocale locale;
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    const bool numeric = format.contains(QLatin1Char('d')) && format.contains(QLatin1Char('M')) &&
                         format.contains(QLatin1Char('y')) && !format.contains(QLatin1String("MMM")) &&
                         !format.contains(QLatin1String("ddd"));
    if (numeric)
        return NumericDate(trimmed, format, currentYear);
    // A format with month or day names: the locale's own reading, with the long or short year.
    QString longYear = format;
    if (!longYear.contains(QLatin1String("yyyy")))
        longYear.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    QDate date = locale.toDate(trimmed, longYear);
    if (date.isValid())
        return date;
    QString shortYear = longYear;
    shortYear.replace(QLatin1String("yyyy"), QLatin1String("yy"));
    date = locale.toDate(trimmed, shortYear);
    if (!date.isValid())
        return {};
    return QDate(WindowYear(date.year() % 100, currentYear), date.month(), date.day());
}

TDateTime TDateEdit::FromDate(QDate date)
{
    static const qint64 kDayZero = QDate(1899, 12, 30).toJulianDay();
    return date.isValid() ? static_cast<TDateTime>(date.toJulianDay() - kDayZero) : kNullDate;
}

QDate TDateEdit::ToDate(TDateTime value)
{
    // Outside the years 1 to 9999 (the null date among them) there is no date to show.
    if (!(value >= FromDate(QDate(1, 1, 1)) && value < FromDate(QDate(9999, 12, 31)) + 1))
        return {};
    const TCivilDateTime civil = DecodeDateTime(value);
    return QDate(civil.year, civil.month, civil.day);
}

void TDateEdit::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LocaleChange && !edited_)
        ShowValue();
}

QDate TDateEdit::Today() const
{
    if (clock_ == nullptr)
        return QDate::currentDate();
    const TCivilDateTime now = clock_->Now();
    return QDate(now.year, now.month, now.day);
}

bool TDateEdit::TypedValue(TDateTime& value) const
{
    const QString text = combo_->lineEdit()->text();
    if (text.trimmed().isEmpty()) {
        value = kNullDate;
        return true;
    }
    const QDate date = ParseDate(text, Today().year());
    if (!date.isValid())
        return false;
    value = FromDate(date);
    return true;
}

void TDateEdit::Commit()
{
    if (!edited_)
        return;
    TDateTime typed = value_;
    const bool valid = TypedValue(typed);
    edited_ = false;
    if (valid)
        Take(typed);
    ShowValue();
}

void TDateEdit::Take(TDateTime value)
{
    const bool changed = value != value_;
    value_ = value;
    ShowValue();
    if (changed)
        emit ValueChanged();
}

void TDateEdit::ShowValue()
{
    const QString text = DateText(ToDate(value_));
    if (combo_->lineEdit()->text() != text)
        combo_->lineEdit()->setText(text);
}

} // namespace vinta
