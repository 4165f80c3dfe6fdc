#include "platform/HtmlHelp.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>
#include <map>
#include <vector>

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vinta {
namespace {

const QString kViewer = QStringLiteral("xchm");

THtmlHelp& Replacement()
{
    static THtmlHelp replacement;
    return replacement;
}

THelpViewerProcesses& ViewerProcesses()
{
    static THelpViewerProcesses processes;
    return processes;
}

// Every viewer started, for HH_CLOSE_ALL.
std::vector<qint64>& StartedViewers()
{
    static std::vector<qint64> started;
    return started;
}

// A started viewer is ended through a descriptor of its process, so that a signal can never
// reach another process that has since been given the same id. Where the system cannot give
// one, the viewer's command line is checked before the signal instead.
struct TViewerHandle {
    int pidfd = -1;
    QStringList arguments;
};

std::map<qint64, TViewerHandle>& ViewerHandles()
{
    static std::map<qint64, TViewerHandle> handles;
    return handles;
}

// The process-descriptor calls go straight to the kernel: the C library's <sys/pidfd.h> of
// Debian 12's point release declares them without C linkage, so a C++ caller of its wrappers
// does not link there.
int OpenProcessDescriptor(pid_t pid)
{
    return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0U));
}

void SignalProcessDescriptor(int pidfd, int signal)
{
    ::syscall(SYS_pidfd_send_signal, pidfd, signal, nullptr, 0U);
}

bool HasEnded(int pidfd)
{
    pollfd ready{pidfd, POLLIN, 0};
    return ::poll(&ready, 1, 0) > 0;
}

// Lets go of the descriptors of viewers that the user has closed meanwhile.
void ForgetEndedViewers()
{
    auto& handles = ViewerHandles();
    for (auto it = handles.begin(); it != handles.end();) {
        if (it->second.pidfd >= 0 && HasEnded(it->second.pidfd)) {
            ::close(it->second.pidfd);
            it = handles.erase(it);
        } else {
            ++it;
        }
    }
}

qint64 StartViewerProcess(const QString& program, const QStringList& arguments)
{
    ForgetEndedViewers();
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // wxWidgets takes a page's type from the desktop's MIME database, where Debian names
    // ".htm" application/xhtml+xml as well as text/html and the later entry wins; xCHM then
    // shows each page's HTML source. With this option wxWidgets uses its own table instead.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("wx_filesys_no_mimetypesmanager"), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    qint64 pid = 0;
    if (!process.startDetached(&pid) || pid <= 0)
        return 0;
    ViewerHandles()[pid] = TViewerHandle{OpenProcessDescriptor(static_cast<pid_t>(pid)), arguments};
    return pid;
}

// The arguments of the running process pid, without the program; empty when it has ended.
QStringList RunningArguments(qint64 pid)
{
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
    if (!cmdline.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> parts = cmdline.readAll().split('\0');
    if (!parts.isEmpty() && parts.back().isEmpty())
        parts.removeLast();
    if (parts.isEmpty() || QFileInfo(QFile::decodeName(parts.front())).fileName() != kViewer)
        return {};
    QStringList arguments;
    for (qsizetype i = 1; i < parts.size(); ++i)
        arguments << QFile::decodeName(parts[i]);
    return arguments;
}

void EndViewerProcess(qint64 pid)
{
    auto& handles = ViewerHandles();
    const auto it = handles.find(pid);
    if (it == handles.end())
        return;
    if (it->second.pidfd >= 0) {
        SignalProcessDescriptor(it->second.pidfd, SIGTERM);
        ::close(it->second.pidfd);
    } else if (RunningArguments(pid) == it->second.arguments) {
        ::kill(static_cast<pid_t>(pid), SIGTERM);
    }
    handles.erase(it);
}

qint64 StartViewer(const QStringList& arguments)
{
    const auto& start = ViewerProcesses().Start;
    const qint64 pid = start ? start(kViewer, arguments) : StartViewerProcess(kViewer, arguments);
    if (pid > 0)
        StartedViewers().push_back(pid);
    return pid;
}

void EndViewers()
{
    const auto& end = ViewerProcesses().End;
    std::vector<qint64> started;
    started.swap(StartedViewers());
    for (const qint64 pid : started) {
        if (end)
            end(pid);
        else
            EndViewerProcess(pid);
    }
}

// A file name that begins with "-" would be read as an option; "./" keeps its meaning.
QString FileArgument(const QString& file)
{
    return file.startsWith(QLatin1Char('-')) ? QStringLiteral("./") + file : file;
}

} // namespace

qint64 HtmlHelpA(QWidget* Caller, const QString& File, unsigned Command, std::uintptr_t Data)
{
    if (Replacement())
        return Replacement()(Caller, File, Command, Data);
    switch (Command) {
    case HH_DISPLAY_TOC:
    case HH_DISPLAY_INDEX:
        return StartViewer({FileArgument(File)});
    case HH_HELP_CONTEXT:
        return StartViewer({QStringLiteral("--contextid=%1").arg(static_cast<quint64>(Data)), FileArgument(File)});
    case HH_CLOSE_ALL:
        EndViewers();
        return 0;
    default:
        return 0;
    }
}

void SetHtmlHelp(THtmlHelp replacement)
{
    Replacement() = std::move(replacement);
}

void SetHelpViewerProcesses(THelpViewerProcesses processes)
{
    ViewerProcesses() = std::move(processes);
}

} // namespace vinta
