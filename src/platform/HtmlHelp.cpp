#include "platform/HtmlHelp.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>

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

// The file as the viewer is to open it. A bare name is found where the system's help finds
// it: the current folder first, then the folder of the executable (the desktop menu starts the
// program in the user's home, where the help file does not lie).
QString HelpFileArgument(const QString& file)
{
    if (!file.isEmpty() && !file.contains(QLatin1Char('/'))) {
        QStringList folders{QDir::currentPath()};
        if (QCoreApplication::instance() != nullptr)
            folders << QCoreApplication::applicationDirPath();
        for (const QString& folder : folders) {
            const QFileInfo candidate(QDir(folder), file);
            if (candidate.isFile())
                return candidate.absoluteFilePath();
        }
    }
    return FileArgument(file);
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
        return Start({HelpFileArgument(File)});
    case HH_HELP_CONTEXT:
        return Start({QStringLiteral("--contextid=%1").arg(static_cast<quint64>(Data)), HelpFileArgument(File)});
    case HH_CLOSE_ALL:
        EndAll();
        return 0;
    default:
        return 0;
    }
}

qint64 TXchmViewer::Start(const QStringList& arguments)
{
    // One help window at a time: the viewer showing the last request makes way for this one.
    EndAll();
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

} // namespace vinta
