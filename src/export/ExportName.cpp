#include "export/ExportName.h"

#include "base/RegionalSettings.h"

#include <QDir>
#include <QFile>

#include <cstdlib>
#include <dirent.h>
#include <memory>
#include <optional>
#include <unistd.h>
#include <vector>

namespace vinta {
namespace {

QString DateText(TDateTime value, const TRegionalSettings& settings)
{
    // The day count of 1 January of year 1: below it a date has no calendar form.
    if (value < static_cast<TDateTime>(DayNumber(1, 1, 1)))
        return QString::fromStdString(FormatDateText(TCivilDateTime{0, 0, 0, 0, 0, 0, 0}, settings));
    return QString::fromStdString(FormatDateText(DecodeDateTime(value), settings));
}

// Latin-1 gives each byte a character of its own and back, so Qt's path rules, which look only
// at "/" and ".", keep every other byte of a name as it is.
QString AsLatin1(std::string_view bytes)
{
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string CurrentFolder()
{
    const std::unique_ptr<char, decltype(&std::free)> folder(::getcwd(nullptr, 0), &std::free);
    return folder ? std::string(folder.get()) : std::string();
}

// The bytes of the one entry of the folder that Qt shows as the text; nullopt where none or
// more than one does.
std::optional<std::string> EntryShownAs(const std::string& folder, const QString& text)
{
    const auto close = [](DIR* open) { ::closedir(open); };
    const std::unique_ptr<DIR, decltype(close)> dir(::opendir(folder.c_str()), close);
    if (!dir)
        return std::nullopt;
    std::optional<std::string> found;
    while (const dirent* entry = ::readdir(dir.get())) {
        if (QFile::decodeName(entry->d_name) != text)
            continue;
        if (found)
            return std::nullopt;
        found = entry->d_name;
    }
    return found;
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

std::string TrimNameBytes(std::string_view name)
{
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    while (!name.empty() && blank(name.front()))
        name.remove_prefix(1);
    while (!name.empty() && blank(name.back()))
        name.remove_suffix(1);
    return std::string(name);
}

std::string AbsoluteName(const std::string& name)
{
    std::string path = name;
    if (path.empty() || path.front() != '/')
        path = CurrentFolder() + "/" + path;
    return QDir::cleanPath(AsLatin1(path)).toLatin1().toStdString();
}

bool HasExtension(std::string_view name)
{
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos)
        return false;
    const std::size_t slash = name.rfind('/');
    if (slash != std::string_view::npos && slash > dot)
        return false;
    return name.find_first_of(" )", dot + 1) == std::string_view::npos;
}

std::string SettledExportName(std::string_view typed, std::string_view extension)
{
    std::string name = AbsoluteName(TrimNameBytes(typed));
    if (!HasExtension(name))
        name += extension;
    return name;
}

std::string NameBytes(const QString& name)
{
    if (!name.contains(QChar::ReplacementCharacter))
        return QFile::encodeName(name).toStdString();
    std::string bytes;
    const QStringList parts = name.split(QLatin1Char('/'));
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        std::optional<std::string> entry;
        if (part.contains(QChar::ReplacementCharacter))
            entry = EntryShownAs(i == 0 ? std::string(".") : bytes.empty() ? std::string("/") : bytes, part);
        if (i > 0)
            bytes += '/';
        bytes += entry ? *entry : QFile::encodeName(part).toStdString();
    }
    return bytes;
}

} // namespace vinta
