#include "platform/ShellExecute.h"

#include "base/Failure.h"

#include <QFileInfo>
#include <QProcess>

namespace vinta {
namespace {

// What the shell answers: a value above 32 for success, the platform's "file not found" when
// nothing was started.
constexpr int kStarted = 42;
constexpr int kNotFound = 2;

} // namespace

void TXdgOpener::Open(const QString& Target)
{
    const QString argument = Target.startsWith(QLatin1Char('-')) ? QFileInfo(Target).absoluteFilePath() : Target;
    QProcess opener;
    opener.setProgram(QStringLiteral("xdg-open"));
    opener.setArguments({argument});
    opener.setStandardInputFile(QProcess::nullDevice());
    opener.setStandardOutputFile(QProcess::nullDevice());
    opener.setStandardErrorFile(QProcess::nullDevice());
    if (!opener.startDetached())
        throw EFailure((QStringLiteral("xdg-open: ") + opener.errorString()).toStdString());
}

int ShellExecuteOpen(TShellOpener& Opener, const QString& Target)
{
    if (Target.isEmpty())
        return kNotFound;
    try {
        Opener.Open(Target);
    } catch (const EFailure&) {
        return kNotFound;
    }
    return kStarted;
}

} // namespace vinta
