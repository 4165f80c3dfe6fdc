#include "platform/ShellExecute.h"

#include <QFileInfo>
#include <QProcess>
#include <QStringList>

namespace vinta {
namespace {

// What the shell answers: a value above 32 for success, the platform's "file not found" when
// nothing was started.
constexpr int kStarted = 42;
constexpr int kNotFound = 2;

TShellExecuteOpen& Replacement()
{
    static TShellExecuteOpen replacement;
    return replacement;
}

} // namespace

int ShellExecuteOpen(const QString& Target)
{
    if (Replacement())
        return Replacement()(Target);
    if (Target.isEmpty())
        return kNotFound;
    // A relative file name that begins with "-" would be read as an option.
    const QString argument = Target.startsWith(QLatin1Char('-')) ? QFileInfo(Target).absoluteFilePath() : Target;
    return QProcess::startDetached(QStringLiteral("xdg-open"), QStringList{argument}) ? kStarted : kNotFound;
}

void SetShellExecuteOpen(TShellExecuteOpen replacement)
{
    Replacement() = std::move(replacement);
}

} // namespace vinta
