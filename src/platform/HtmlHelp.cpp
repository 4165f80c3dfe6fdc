#include "platform/HtmlHelp.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vinta {
namespace {

const QString kViewer = QStringLiteral("xchm");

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

// The arguments of the running process pid, without the program; empty when it has ended or
// is no viewer.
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

// A file name that begins with "-" would be read as an option; "./" keeps its meaning.
QString FileArgument(const QString& file)
{
    return file.startsWith(QLatin1Char('-')) ? QStringLiteral("./") + file : file;
}

} // namespace

TXchmViewer::~TXchmViewer()
{
    for (const auto& [pid, viewer] : viewers_) {
        if (viewer.pidfd >= 0)
            ::close(viewer.pidfd);
    }
}

qint64 TXchmViewer::HtmlHelpA(QWidget* /*Caller*/, const QString& File, unsigned Command, std::uintptr_t Data)
{
    switch (Command) {
    case HH_DISPLAY_TOC:
    case HH_DISPLAY_INDEX:
        return Start({FileArgument(File)});
    case HH_HELP_CONTEXT:
        return Start({QStringLiteral("--contextid=%1").arg(static_cast<quint64>(Data)), FileArgument(File)});
    case HH_CLOSE_ALL:
        EndAll();
        return 0;
    default:
        return 0;
    }
}

qint64 TXchmViewer::Start(const QStringList& arguments)
{
    ForgetEnded();
    QProcess process;
    process.setProgram(kViewer);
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
    viewers_[pid] = TViewer{OpenProcessDescriptor(static_cast<pid_t>(pid)), arguments};
    return pid;
}

void TXchmViewer::EndAll()
{
    for (const auto& [pid, viewer] : viewers_) {
        if (viewer.pidfd >= 0) {
            SignalProcessDescriptor(viewer.pidfd, SIGTERM);
            ::close(viewer.pidfd);
        } else if (RunningArguments(pid) == viewer.arguments) {
            ::kill(static_cast<pid_t>(pid), SIGTERM);
        }
    }
    viewers_.clear();
}

// Lets go of the descriptors of viewers that the user has closed meanwhile.
void TXchmViewer::ForgetEnded()
{
    for (auto it = viewers_.begin(); it != viewers_.end();) {
        if (it->second.pidfd >= 0 && HasEnded(it->second.pidfd)) {
            ::close(it->second.pidfd);
            it = viewers_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace vinta
