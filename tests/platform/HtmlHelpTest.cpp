// The help viewer: which viewer command line each request gives, where a bare file name is
// found, that a new request ends the viewer before it, so that one help window is open at a
// time, and that a close-all request ends the viewer that the one viewer object has started. The viewer started is a stand-in, a
// script put first on the PATH under the viewer's name, that writes its arguments to a log of
// its own and runs until it is ended.
#include "platform/HtmlHelp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

#include <csignal>
#include <set>

using vinta::HH_CLOSE_ALL;
using vinta::HH_DISPLAY_INDEX;
using vinta::HH_DISPLAY_TOC;
using vinta::HH_HELP_CONTEXT;
using vinta::TXchmViewer;

class HtmlHelpTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void commandLines_data();
    void commandLines();
    void unknownCommandStartsNothing();
    void bareNameFoundAsTheSystemFindsIt_data();
    void bareNameFoundAsTheSystemFindsIt();
    void newRequestEndsTheViewerBefore();
    void closeAllEndsTheViewerOnce();
    void viewerClosedByTheUserIsLetGo();
    void eachViewerObjectEndsItsOwn();
    void viewerThatCannotStartIsNotKept();
    void noViewerInstalledStartsNothing();

private:
    // The log of the stand-in with that process id; empty until it has started.
    QStringList Log(qint64 pid) const;
    // Waits for the stand-in to start, as it is a process of its own, and returns its log.
    QStringList StartedLog(qint64 pid) const;
    bool Ended(qint64 pid) const;
    // Waits until the process has exited (gone, or a zombie that no one has reaped yet).
    static bool Gone(qint64 pid);

    QTemporaryDir bin_;
    QByteArray path_;
    QString current_;
};

void HtmlHelpTest::init()
{
    QVERIFY(bin_.isValid());
    QFile script(bin_.filePath(QStringLiteral("xchm")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    // The trap is set before the log appears, so that the end request that follows the log is
    // always seen. The stand-in waits in short steps of its own, never on a child process: the
    // shell runs the trap as soon as the step under way ends, whenever the request comes, and
    // leaves nothing behind. The log is named after the stand-in's process id.
    script.write(R"(#!/bin/bash
log="$VINTA_TEST_VIEWER_LOG.$$"
trap 'echo ended >> "$log"; exit 0' TERM
{ printf '%s\n' "$@"; printf 'wx=%s\n' "$wx_filesys_no_mimetypesmanager"; } > "$log.tmp"
mv "$log.tmp" "$log"
for ((i = 0; i < 1200; ++i)); do sleep 0.05; done
)");
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    path_ = qgetenv("PATH");
    current_ = QDir::currentPath();
    qputenv("PATH", QFile::encodeName(bin_.path()) + ':' + path_);
    qputenv("VINTA_TEST_VIEWER_LOG", QFile::encodeName(bin_.filePath(QStringLiteral("viewer"))));
}

void HtmlHelpTest::cleanup()
{
    qputenv("PATH", path_);
    qunsetenv("VINTA_TEST_VIEWER_LOG");
    QDir::setCurrent(current_);
}

QStringList HtmlHelpTest::Log(qint64 pid) const
{
    QFile file(bin_.filePath(QStringLiteral("viewer.%1").arg(pid)));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

QStringList HtmlHelpTest::StartedLog(qint64 pid) const
{
    QStringList log;
    (void)QTest::qWaitFor([&] { return !(log = Log(pid)).isEmpty(); }, 20000);
    return log;
}

bool HtmlHelpTest::Ended(qint64 pid) const
{
    return QTest::qWaitFor([&] {
        const QStringList log = Log(pid);
        return !log.isEmpty() && log.last() == QLatin1String("ended");
    }, 20000);
}

bool HtmlHelpTest::Gone(qint64 pid)
{
    return QTest::qWaitFor([pid] {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return true;
        const QByteArray text = stat.readAll();
        const qsizetype close = text.lastIndexOf(')');
        return close >= 0 && text.mid(close + 2, 1) == "Z";
    }, 20000);
}

void HtmlHelpTest::commandLines_data()
{
    QTest::addColumn<unsigned>("command");
    QTest::addColumn<QString>("file");
    QTest::addColumn<quint64>("data");
    QTest::addColumn<QStringList>("arguments");
    const QString path = QStringLiteral("/opt/vinta/bin/Vinta.chm");
    QTest::newRow("contents") << HH_DISPLAY_TOC << path << quint64(0) << QStringList{path};
    QTest::newRow("index, bare name") << HH_DISPLAY_INDEX << "Vinta.chm" << quint64(0) << QStringList{"Vinta.chm"};
    QTest::newRow("topic 1001") << HH_HELP_CONTEXT << path << quint64(1001) << QStringList{"--contextid=1001", path};
    QTest::newRow("topic 0") << HH_HELP_CONTEXT << path << quint64(0) << QStringList{"--contextid=0", path};
    QTest::newRow("name like an option") << HH_DISPLAY_INDEX << "-h.chm" << quint64(0) << QStringList{"./-h.chm"};
    QTest::newRow("spaces and shell characters")
        << HH_HELP_CONTEXT << "/tmp/a b;$(touch x)'.chm" << quint64(7) << QStringList{"--contextid=7", "/tmp/a b;$(touch x)'.chm"};
}

// The viewer gets its arguments as a list, without a shell, and the page-type option for its
// toolkit; a close-all ends it.
void HtmlHelpTest::commandLines()
{
    QFETCH(unsigned, command);
    QFETCH(QString, file);
    QFETCH(quint64, data);
    QFETCH(QStringList, arguments);
    TXchmViewer viewer;
    const qint64 pid = viewer.HtmlHelpA(nullptr, file, command, data);
    QVERIFY(pid > 0);
    QCOMPARE(StartedLog(pid), arguments + QStringList{"wx=1"});
    QCOMPARE(viewer.HtmlHelpA(nullptr, file, HH_CLOSE_ALL, 0), qint64(0));
    QVERIFY(Ended(pid));
}

void HtmlHelpTest::unknownCommandStartsNothing()
{
    TXchmViewer viewer;
    QCOMPARE(viewer.HtmlHelpA(nullptr, QStringLiteral("Vinta.chm"), 0x0003, 0), qint64(0));
}

void HtmlHelpTest::bareNameFoundAsTheSystemFindsIt_data()
{
    QTest::addColumn<bool>("inCurrentFolder");
    QTest::addColumn<bool>("inExecutableFolder");
    QTest::addColumn<QString>("foundIn");
    QTest::newRow("current folder") << true << false << "current";
    QTest::newRow("executable's folder") << false << true << "executable";
    QTest::newRow("both: the current folder first") << true << true << "current";
    QTest::newRow("neither: the bare name") << false << false << "";
}

// The desktop menu starts the program in the user's home: the index, which names the bare file,
// still finds the help beside the executable. A folder of that name is no help file.
void HtmlHelpTest::bareNameFoundAsTheSystemFindsIt()
{
    QFETCH(bool, inCurrentFolder);
    QFETCH(bool, inExecutableFolder);
    QFETCH(QString, foundIn);
    QTemporaryFile beside(QCoreApplication::applicationDirPath() + QStringLiteral("/HtmlHelpTest-XXXXXX.chm"));
    QVERIFY(beside.open());
    const QString name = QFileInfo(beside.fileName()).fileName();
    const QString executableCopy = beside.fileName();
    if (!inExecutableFolder)
        beside.remove();
    QTemporaryDir home;
    QVERIFY(home.isValid());
    if (inCurrentFolder) {
        QFile here(home.filePath(name));
        QVERIFY(here.open(QIODevice::WriteOnly));
    } else {
        QVERIFY(QDir(home.path()).mkdir(name));
    }
    QVERIFY(QDir::setCurrent(home.path()));
    const QString expected = foundIn == QLatin1String("current")      ? home.filePath(name)
                             : foundIn == QLatin1String("executable") ? executableCopy
                                                                      : name;
    TXchmViewer viewer;
    const qint64 index = viewer.HtmlHelpA(nullptr, name, HH_DISPLAY_INDEX, 0);
    QCOMPARE(StartedLog(index).value(0), expected);
    const qint64 topic = viewer.HtmlHelpA(nullptr, name, HH_HELP_CONTEXT, 1001);
    QCOMPARE(StartedLog(topic).value(1), expected);
    viewer.HtmlHelpA(nullptr, name, HH_CLOSE_ALL, 0);
    QVERIFY(Ended(topic));
}

// Three presses of F1 leave one help window: each request ends the viewer of the one before,
// whatever file either shows.
void HtmlHelpTest::newRequestEndsTheViewerBefore()
{
    TXchmViewer viewer;
    const qint64 first = viewer.HtmlHelpA(nullptr, QStringLiteral("/a/Vinta.chm"), HH_HELP_CONTEXT, 1001);
    QVERIFY(!StartedLog(first).isEmpty());
    const qint64 second = viewer.HtmlHelpA(nullptr, QStringLiteral("/a/Vinta.chm"), HH_HELP_CONTEXT, 1001);
    QVERIFY(!StartedLog(second).isEmpty());
    QVERIFY(Ended(first));
    const qint64 third = viewer.HtmlHelpA(nullptr, QStringLiteral("/b/Inny.chm"), HH_DISPLAY_TOC, 0);
    QCOMPARE(StartedLog(third).value(0), QStringLiteral("/b/Inny.chm"));
    QVERIFY(Ended(second));
    QCOMPARE(std::set<qint64>({first, second, third}).size(), std::size_t{3});
    QVERIFY(!Log(third).contains(QStringLiteral("ended")));
    viewer.HtmlHelpA(nullptr, QString(), HH_CLOSE_ALL, 0);
    QVERIFY(Ended(third));
}

void HtmlHelpTest::closeAllEndsTheViewerOnce()
{
    TXchmViewer viewer;
    const qint64 pid = viewer.HtmlHelpA(nullptr, QStringLiteral("/a/Vinta.chm"), HH_HELP_CONTEXT, 1001);
    QVERIFY(pid > 0);
    QVERIFY(!StartedLog(pid).isEmpty());
    // Any file path closes it, as the platform's close-all does.
    QCOMPARE(viewer.HtmlHelpA(nullptr, QStringLiteral("/b/Inny.chm"), HH_CLOSE_ALL, 0), qint64(0));
    QVERIFY(Ended(pid));
    // Nothing is left to end.
    viewer.HtmlHelpA(nullptr, QStringLiteral("/b/Inny.chm"), HH_CLOSE_ALL, 0);
    QCOMPARE(Log(pid).count(QStringLiteral("ended")), 1);
}

// A viewer that the user has closed is not ended again by the next request, which opens a
// window as usual.
void HtmlHelpTest::viewerClosedByTheUserIsLetGo()
{
    TXchmViewer viewer;
    const qint64 closed = viewer.HtmlHelpA(nullptr, QStringLiteral("/a/Vinta.chm"), HH_DISPLAY_TOC, 0);
    QVERIFY(!StartedLog(closed).isEmpty());
    QVERIFY(::kill(static_cast<pid_t>(closed), SIGTERM) == 0);
    QVERIFY(Ended(closed));
    QVERIFY(Gone(closed));
    const qint64 next = viewer.HtmlHelpA(nullptr, QStringLiteral("/a/Vinta.chm"), HH_DISPLAY_TOC, 0);
    QVERIFY(!StartedLog(next).isEmpty());
    QCOMPARE(Log(closed).count(QStringLiteral("ended")), 1);
    viewer.HtmlHelpA(nullptr, QString(), HH_CLOSE_ALL, 0);
    QVERIFY(Ended(next));
}

// The bookkeeping is the object's: one object's close-all leaves another's viewers running.
void HtmlHelpTest::eachViewerObjectEndsItsOwn()
{
    TXchmViewer first;
    TXchmViewer second;
    const qint64 mine = first.HtmlHelpA(nullptr, QStringLiteral("/a/Vinta.chm"), HH_DISPLAY_TOC, 0);
    const qint64 other = second.HtmlHelpA(nullptr, QStringLiteral("/a/Vinta.chm"), HH_DISPLAY_TOC, 0);
    QVERIFY(!StartedLog(mine).isEmpty());
    QVERIFY(!StartedLog(other).isEmpty());
    first.HtmlHelpA(nullptr, QString(), HH_CLOSE_ALL, 0);
    QVERIFY(Ended(mine));
    QVERIFY(!Log(other).contains(QStringLiteral("ended")));
    second.HtmlHelpA(nullptr, QString(), HH_CLOSE_ALL, 0);
    QVERIFY(Ended(other));
}

void HtmlHelpTest::viewerThatCannotStartIsNotKept()
{
    // The only viewer on the PATH cannot be run.
    QVERIFY(QFile::setPermissions(bin_.filePath(QStringLiteral("xchm")), QFile::ReadOwner | QFile::WriteOwner));
    qputenv("PATH", QFile::encodeName(bin_.path()));
    TXchmViewer viewer;
    QCOMPARE(viewer.HtmlHelpA(nullptr, QStringLiteral("/a/Vinta.chm"), HH_DISPLAY_TOC, 0), qint64(0));
    QCOMPARE(viewer.HtmlHelpA(nullptr, QString(), HH_CLOSE_ALL, 0), qint64(0));
}

void HtmlHelpTest::noViewerInstalledStartsNothing()
{
    QTemporaryDir empty;
    QVERIFY(empty.isValid());
    qputenv("PATH", QFile::encodeName(empty.path()));
    TXchmViewer viewer;
    QCOMPARE(viewer.HtmlHelpA(nullptr, QStringLiteral("/a/Vinta.chm"), HH_DISPLAY_TOC, 0), qint64(0));
}

QTEST_GUILESS_MAIN(HtmlHelpTest)
#include "HtmlHelpTest.moc"
