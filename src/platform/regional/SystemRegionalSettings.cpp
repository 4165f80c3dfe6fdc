#include "platform/regional/SystemRegionalSettings.h"

#include <QLocale>

namespace vinta {
namespace {

// The first character of a date or time format that is neither a letter, a digit nor a blank.
// Quoted text ('h', 'г') is literal text, not a separator, and Unicode format characters (the
// right-to-left marks of the Arabic formats) only steer the display: both are passed over.
std::string FirstSeparator(const QString& format, const char* fallback)
{
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c == u'\'') {
            if (i + 1 < format.size() && format[i + 1] == u'\'')
                return "'"; // '' stands for a quote of its own
            // To the closing quote; '' inside quoted text is a quote within it.
            for (++i; i < format.size(); ++i) {
                if (format[i] == u'\'') {
                    if (i + 1 < format.size() && format[i + 1] == u'\'')
                        ++i;
                    else
                        break;
                }
            }
            continue;
        }
        if (c.category() == QChar::Other_Format)
            continue;
        if (!c.isLetterOrNumber() && !c.isSpace())
            return QString(c).toStdString();
    }
    return fallback;
}

// The locale that a category of the environment names, by the C library's precedence: LC_ALL,
// then the category's own variable, then LANG; the C locale where none is set.
QLocale CategoryLocale(const char* category)
{
    for (const char* variable : {"LC_ALL", category, "LANG"}) {
        const QByteArray value = qgetenv(variable);
        if (!value.isEmpty())
            return QLocale(QString::fromLocal8Bit(value));
    }
    return QLocale::c();
}

// Digits after the decimal mark in the locale's own currency text.
int CurrencyDecimals(const QString& oneUnit, const QString& decimalPoint)
{
    const qsizetype dot = oneUnit.indexOf(decimalPoint);
    if (dot < 0)
        return 0;
    int digits = 0;
    for (qsizetype i = dot + decimalPoint.size(); i < oneUnit.size() && oneUnit[i].isDigit(); ++i)
        ++digits;
    return digits;
}

} // namespace

TRegionalSettings RegionalSettingsFromLocales(const QLocale& time, const QLocale& monetary)
{
    TRegionalSettings s;
    s.dateSeparator = FirstSeparator(time.dateFormat(QLocale::ShortFormat), "-");
    s.timeSeparator = FirstSeparator(time.timeFormat(QLocale::ShortFormat), ":");

    // Every part of an amount's text from the one locale, so that symbol and marks agree.
    const QLocale& locale = monetary;
    s.decimalSeparator = locale.decimalPoint().toStdString();
    s.negativeSign = locale.negativeSign().toStdString();
    s.thousandSeparator = locale.numberOptions().testFlag(QLocale::OmitGroupSeparator)
                              ? std::string()
                              : locale.groupSeparator().toStdString();

    const QString symbol = locale.currencySymbol(QLocale::CurrencySymbol);
    s.currencySymbol = symbol.toStdString();
    const QString oneUnit = locale.toCurrencyString(1.0);
    s.currencyDecimals = CurrencyDecimals(oneUnit, locale.decimalPoint());
    const bool prefix = !symbol.isEmpty() && oneUnit.startsWith(symbol);
    const bool spaced = !symbol.isEmpty() &&
                        (prefix ? oneUnit.size() > symbol.size() && oneUnit[symbol.size()].isSpace()
                                : oneUnit.size() > symbol.size() &&
                                      oneUnit[oneUnit.size() - symbol.size() - 1].isSpace());
    // Positive forms 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $"; the sign then leads the whole text:
    // 1 "-$1", 5 "-1$", 9 "-$ 1", 8 "-1 $".
    if (prefix) {
        s.currencyFormat = spaced ? 2 : 0;
        s.negativeCurrencyFormat = spaced ? 9 : 1;
    } else {
        s.currencyFormat = spaced ? 3 : 1;
        s.negativeCurrencyFormat = spaced ? 8 : 5;
    }
    return s;
}

TRegionalSettings RegionalSettingsFromLocale(const QLocale& locale)
{
    return RegionalSettingsFromLocales(locale, locale);
}

TRegionalSettings SystemRegionalSettings()
{
    // Not QLocale::system(), which gives the currency symbol of LC_MONETARY but the marks of
    // LC_NUMERIC.
    return RegionalSettingsFromLocales(CategoryLocale("LC_TIME"), CategoryLocale("LC_MONETARY"));
}

} // namespace vinta
