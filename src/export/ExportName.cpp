#include "export/ExportName.h"

#include "base/RegionalSettings.h"

#include <QDir>

namespace vinta {
namespace {

QString DateText(TDateTime value, const TRegionalSettings& settings)
{
    // The day count of 1 January of year 1: below it a date has no calendar form.
    if (value < static_cast<TDateTime>(DayNumber(1, 1, 1)))
        return QString::fromStdString(FormatDateText(TCivilDateTime{0, 0, 0, 0, 0, 0, 0}, settings));
    return QString::fromStdString(FormatDateText(DecodeDateTime(value), settings));
}

} // namespace

QString ProposedExportName(const TDateWindow& window, const TRegionalSettings& settings)
{
    return QString::fromUtf8("Obroty działów (") + DateText(window.begin, settings) + " - " +
           DateText(window.end, settings) + ")";
}

QString TrimName(const QString& name)
{
    qsizetype begin = 0;
    qsizetype end = name.size();
    while (begin < end && name[begin].unicode() <= 0x20)
        ++begin;
    while (end > begin && name[end - 1].unicode() <= 0x20)
        --end;
    return name.mid(begin, end - begin);
}

QString AbsoluteName(const QString& name)
{
    return QDir::cleanPath(QDir::current().absoluteFilePath(name));
}

bool HasExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 && dot > name.lastIndexOf(QLatin1Char('/'));
}

QString SettledExportName(const QString& typed, const QString& extension)
{
    QString name = AbsoluteName(TrimName(typed));
    if (!HasExtension(name))
        name += extension;
    return name;
}

} // namespace vinta
