// The help viewer: which viewer command line each request gives, and that a close-all request
// ends every viewer that the one viewer object has started. The viewer started is a stand-in, a
// script put first on the PATH under the viewer's name, that writes its arguments to a log of
// its own and runs until it is ended.
#include "platform/HtmlHelp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <set>
#include <vector>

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
    void closeAllEndsEveryViewerOnce();
    void eachViewerObjectEndsItsOwn();
    void viewerThatCannotStartIsNotKept();
    void noViewerInstalledStartsNothing();

private:
    // The log of the stand-in with that process id; empty until it has started.
    QStringList Log(qint64 pid) const;
    // Waits for the stand-in to start, as it is a process of its own, and returns its log.
    QStringList StartedLog(qint64 pid) const;
    bool Ended(qint64 pid) const;

    QTemporaryDir bin_;
    QByteArray path_;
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
    qputenv("PATH", QFile::encodeName(bin_.path()) + ':' + path_);
    qputenv("VINTA_TEST_VIEWER_LOG", QFile::encodeName(bin_.filePath(QStringLiteral("viewer"))));
}

void HtmlHelpTest::cleanup()
{
    qputenv("PATH", path_);
    qunsetenv("VINTA_TEST_VIEWER_LOG");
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

void HtmlHelpTest::closeAllEndsEveryViewerOnce()
{
    TXchmViewer viewer;
    const std::vector<qint64> pids = {viewer.HtmlHelpA(nullptr, QStringLiteral("/a/Vinta.chm"), HH_HELP_CONTEXT, 1001),
                                      viewer.HtmlHelpA(nullptr, QStringLiteral("Vinta.chm"), HH_DISPLAY_INDEX, 0),
                                      viewer.HtmlHelpA(nullptr, QStringLiteral("/b/Inny.chm"), HH_DISPLAY_TOC, 0)};
    for (const qint64 pid : pids) {
        QVERIFY(pid > 0);
        QVERIFY(!StartedLog(pid).isEmpty());
    }
    QCOMPARE(std::set<qint64>(pids.begin(), pids.end()).size(), pids.size());
    // Any file path closes them all, as the platform's close-all does.
    QCOMPARE(viewer.HtmlHelpA(nullptr, QStringLiteral("/b/Inny.chm"), HH_CLOSE_ALL, 0), qint64(0));
    for (const qint64 pid : pids)
        QVERIFY(Ended(pid));
    // Nothing is left to end.
    viewer.HtmlHelpA(nullptr, QStringLiteral("/b/Inny.chm"), HH_CLOSE_ALL, 0);
    for (const qint64 pid : pids)
        QCOMPARE(Log(pid).count(QStringLiteral("ended")), 1);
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
