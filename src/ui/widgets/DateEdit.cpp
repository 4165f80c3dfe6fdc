#include "ui/widgets/DateEdit.h"

#include "ui/widgets/DateCombo.h"
#include "ui/widgets/DatePopup.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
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

// A typed text read as a date, or why it is none.
struct TDateReading {
    QDate date;
    QString problem;
};

QString Quoted(const QString& text)
{
    return QStringLiteral("„") + text + QStringLiteral("”");
}

TDateReading NotADate(const QString& text, const QString& why)
{
    return {QDate(), Quoted(text) + QStringLiteral(" nie jest datą: ") + why + QLatin1Char('.')};
}

// What to type, in the order of the locale's short date format, and an example.
QString WhatToType(const QString& format, int currentYear)
{
    const QString example = TDateEdit::DateText(QDate(currentYear, 1, 31));
    if (format.contains(QLatin1String("MMM")) || format.contains(QLatin1String("ddd")))
        return QStringLiteral("wpisz datę tak jak ") + example;
    std::array<std::pair<qsizetype, QString>, 3> parts{{{format.indexOf(QLatin1Char('d')), QStringLiteral("dzień")},
                                                        {format.indexOf(QLatin1Char('M')), QStringLiteral("miesiąc")},
                                                        {format.indexOf(QLatin1Char('y')), QStringLiteral("rok")}}};
    std::sort(parts.begin(), parts.end());
    return QStringLiteral("wpisz %1, %2 i %3, np. %4").arg(parts[0].second, parts[1].second, parts[2].second, example);
}

TDateReading NumericDate(const QString& text, const QString& format, int currentYear)
{
    static const QRegularExpression separators(QStringLiteral("[^\\p{L}\\p{N}]+"));
    const QStringList parts = text.split(separators, Qt::SkipEmptyParts);
    const TDateReading shapeless = NotADate(text, WhatToType(format, currentYear));
    if (parts.size() != 3)
        return shapeless;
    for (const QString& part : parts) {
        if (part.size() > 4 || !std::all_of(part.begin(), part.end(), [](QChar c) {
                return c >= QLatin1Char('0') && c <= QLatin1Char('9');
            }))
            return shapeless;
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
                return shapeless;
            day = number;
            break;
        case 'M':
            if (part.size() > 2)
                return shapeless;
            month = number;
            break;
        default:
            year = part.size() <= 2 ? WindowYear(number, currentYear) : number;
        }
    }
    if (year < 1)
        return NotADate(text, QStringLiteral("rok musi być od 1 do 9999"));
    if (month < 1 || month > 12)
        return NotADate(text, QStringLiteral("miesiąc musi być od 1 do 12"));
    const int days = QDate(year, month, 1).daysInMonth();
    if (day < 1)
        return NotADate(text, QStringLiteral("dzień musi być od 1 do %1").arg(days));
    if (day > days) {
        // The month named in Polish as the rest of the sentence is, whatever the date format.
        const QString name = QLocale(QLocale::Polish).standaloneMonthName(month, QLocale::LongFormat);
        return NotADate(text, QStringLiteral("%1 %2 ma %3 dni").arg(name).arg(year).arg(days));
    }
    return {QDate(year, month, day), QString()};
}

// A date in the locale's short date format, or in it with a long or a short year.
TDateReading LocaleDate(const QString& text, const QString& format, int currentYear)
{
    const QLocale locale;
    QString longYear = format;
    if (!longYear.contains(QLatin1String("yyyy")))
        longYear.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    QDate date = locale.toDate(text, longYear);
    if (date.isValid())
        return {date, QString()};
    QString shortYear = longYear;
    shortYear.replace(QLatin1String("yyyy"), QLatin1String("yy"));
    date = locale.toDate(text, shortYear);
    if (!date.isValid())
        return NotADate(text, WhatToType(format, currentYear));
    return {QDate(WindowYear(date.year() % 100, currentYear), date.month(), date.day()), QString()};
}

// The text as a date in the default locale's short date format (see ParseDate).
TDateReading ReadDate(const QString& text, int currentYear)
{
    const QString trimmed = text.trimmed();
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    const bool numeric = format.contains(QLatin1Char('d')) && format.contains(QLatin1Char('M')) &&
                         format.contains(QLatin1Char('y')) && !format.contains(QLatin1String("MMM")) &&
                         !format.contains(QLatin1String("ddd"));
    if (trimmed.isEmpty())
        return {QDate(), QString()};
    // A format with month or day names: the locale's own reading.
    return numeric ? NumericDate(trimmed, format, currentYear) : LocaleDate(trimmed, format, currentYear);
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
    connect(edit, &QLineEdit::textEdited, this, [this] {
        edited_ = true;
        // A mark follows the text being corrected, and goes as soon as the text is a date.
        if (!problem_.isEmpty())
            Mark(WhyNotADate(combo_->lineEdit()->text(), Today().year()));
    });
    edit->installEventFilter(this);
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
    return ReadDate(text, currentYear).date;
}

QString TDateEdit::WhyNotADate(const QString& text, int currentYear)
{
    return ReadDate(text, currentYear).problem;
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
    if (event->type() == QEvent::PaletteChange && !problem_.isEmpty())
        Mark(problem_);
}

void TDateEdit::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    NameAfterLabel();
}

void TDateEdit::NameAfterLabel()
{
    for (const QLabel* label : window()->findChildren<QLabel*>()) {
        if (label->buddy() != this)
            continue;
        // The label's text without its accelerator marks ("&&" stands for "&").
        static const QRegularExpression mark(QStringLiteral("&(?!&)"));
        QString name = label->text();
        name.remove(mark);
        setAccessibleName(name);
        combo_->setAccessibleName(name);
        combo_->lineEdit()->setAccessibleName(name);
        return;
    }
}

bool TDateEdit::eventFilter(QObject* watched, QEvent* event)
{
    // Esc gives up the typed text; where there is none it is left to the window.
    if (watched == combo_->lineEdit() && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && edited_) {
            event->accept();
            if (event->type() == QEvent::KeyPress)
                Restore();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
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
    if (!TypedValue(typed)) {
        // The text stays for the user to correct; the value stays the last good one.
        Mark(WhyNotADate(combo_->lineEdit()->text(), Today().year()));
        return;
    }
    edited_ = false;
    Take(typed);
    ShowValue();
}

void TDateEdit::Restore()
{
    edited_ = false;
    if (!problem_.isEmpty())
        Mark(QString());
    ShowValue();
}

void TDateEdit::Mark(const QString& problem)
{
    problem_ = problem;
    QLineEdit* edit = combo_->lineEdit();
    combo_->setToolTip(problem);
    edit->setToolTip(problem);
    combo_->setAccessibleDescription(problem);
    edit->setAccessibleDescription(problem);
    if (problem.isEmpty()) {
        combo_->setPalette(QPalette());
        return;
    }
    // The field tinted red over the colours in use, so that light and dark schemes both keep
    // their text readable.
    QPalette marked = palette();
    const QColor base = marked.color(QPalette::Base);
    const QColor red(230, 0, 0);
    constexpr double kTint = 0.3;
    marked.setColor(QPalette::Base, QColor::fromRgbF(static_cast<float>(base.redF() * (1 - kTint) + red.redF() * kTint),
                                                     static_cast<float>(base.greenF() * (1 - kTint) + red.greenF() * kTint),
                                                     static_cast<float>(base.blueF() * (1 - kTint) + red.blueF() * kTint)));
    combo_->setPalette(marked);
}

void TDateEdit::Take(TDateTime value)
{
    if (!problem_.isEmpty())
        Mark(QString());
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
