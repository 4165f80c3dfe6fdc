// The help viewer layer: which viewer command line each request gives, and that a close-all
// request ends every viewer started. The last cases start a stand-in viewer, a script put first
// on the PATH under the viewer's name.
#include "platform/HtmlHelp.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <vector>

using vinta::HH_CLOSE_ALL;
using vinta::HH_DISPLAY_INDEX;
using vinta::HH_DISPLAY_TOC;
using vinta::HH_HELP_CONTEXT;
using vinta::HtmlHelpA;

namespace {

struct TStarted {
    QString program;
    QStringList arguments;
};

} // namespace

class HtmlHelpTest : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        started_.clear();
        ended_.clear();
        nextPid_ = 4000;
        vinta::SetHelpViewerProcesses({
            [this](const QString& program, const QStringList& arguments) {
                started_.push_back({program, arguments});
                return nextPid_ ? nextPid_++ : 0;
            },
            [this](qint64 pid) { ended_.push_back(pid); },
        });
    }

    void cleanup()
    {
        // No viewer of one case is left for the next.
        vinta::SetHtmlHelp({});
        HtmlHelpA(nullptr, QString(), HH_CLOSE_ALL, 0);
        vinta::SetHelpViewerProcesses({});
    }

    void commandLines_data()
    {
        QTest::addColumn<unsigned>("command");
        QTest::addColumn<QString>("file");
        QTest::addColumn<quint64>("data");
        QTest::addColumn<QStringList>("arguments");
        const QString path = QStringLiteral("/opt/vinta/bin/Vinta.chm");
        QTest::newRow("contents") << HH_DISPLAY_TOC << path << quint64(0) << QStringList{path};
        QTest::newRow("index, bare name") << HH_DISPLAY_INDEX << "Vinta.chm" << quint64(0) << QStringList{"Vinta.chm"};
        QTest::newRow("topic 1001")
            << HH_HELP_CONTEXT << path << quint64(1001) << QStringList{"--contextid=1001", path};
        QTest::newRow("topic 0") << HH_HELP_CONTEXT << path << quint64(0) << QStringList{"--contextid=0", path};
        QTest::newRow("name like an option") << HH_DISPLAY_INDEX << "-h.chm" << quint64(0) << QStringList{"./-h.chm"};
        QTest::newRow("spaces and shell characters")
            << HH_DISPLAY_TOC << "/tmp/a b;$(x)'.chm" << quint64(0) << QStringList{"/tmp/a b;$(x)'.chm"};
    }

    void commandLines()
    {
        QFETCH(unsigned, command);
        QFETCH(QString, file);
        QFETCH(quint64, data);
        QFETCH(QStringList, arguments);
        QCOMPARE(HtmlHelpA(nullptr, file, command, data), qint64(4000));
        QCOMPARE(started_.size(), std::size_t(1));
        QCOMPARE(started_[0].program, QStringLiteral("xchm"));
        QCOMPARE(started_[0].arguments, arguments);
    }

    void unknownCommandStartsNothing()
    {
        QCOMPARE(HtmlHelpA(nullptr, QStringLiteral("Vinta.chm"), 0x0003, 0), qint64(0));
        QVERIFY(started_.empty());
    }

    void closeAllEndsEveryViewerOnce()
    {
        HtmlHelpA(nullptr, QStringLiteral("/a/Vinta.chm"), HH_HELP_CONTEXT, 1001);
        HtmlHelpA(nullptr, QStringLiteral("Vinta.chm"), HH_DISPLAY_INDEX, 0);
        HtmlHelpA(nullptr, QStringLiteral("/b/Inny.chm"), HH_DISPLAY_TOC, 0);
        // Any file path closes them all, as the platform's close-all does.
        QCOMPARE(HtmlHelpA(nullptr, QStringLiteral("/b/Inny.chm"), HH_CLOSE_ALL, 0), qint64(0));
        QCOMPARE(ended_, (std::vector<qint64>{4000, 4001, 4002}));
        QCOMPARE(started_.size(), std::size_t(3));
        HtmlHelpA(nullptr, QStringLiteral("/b/Inny.chm"), HH_CLOSE_ALL, 0);
        QCOMPARE(ended_.size(), std::size_t(3));
    }

    void viewerThatCannotStartIsNotKept()
    {
        nextPid_ = 0;
        QCOMPARE(HtmlHelpA(nullptr, QStringLiteral("/a/Vinta.chm"), HH_DISPLAY_TOC, 0), qint64(0));
        HtmlHelpA(nullptr, QString(), HH_CLOSE_ALL, 0);
        QVERIFY(ended_.empty());
    }

    void replacementSeesEveryCall()
    {
        std::vector<std::tuple<QWidget*, QString, unsigned, std::uintptr_t>> calls;
        vinta::SetHtmlHelp([&](QWidget* caller, const QString& file, unsigned command, std::uintptr_t data) {
            calls.emplace_back(caller, file, command, data);
            return qint64(7);
        });
        QCOMPARE(HtmlHelpA(nullptr, QStringLiteral("/a/Vinta.chm"), HH_HELP_CONTEXT, 1002), qint64(7));
        QCOMPARE(calls.size(), std::size_t(1));
        QCOMPARE(std::get<1>(calls[0]), QStringLiteral("/a/Vinta.chm"));
        QCOMPARE(std::get<2>(calls[0]), HH_HELP_CONTEXT);
        QCOMPARE(std::get<3>(calls[0]), std::uintptr_t(1002));
        QVERIFY(started_.empty());
    }

    // The real viewer start: an argument list without a shell, the page-type option for the
    // viewer's toolkit, and a close-all that ends the viewer.
    void realViewerIsStartedAndEnded()
    {
        vinta::SetHelpViewerProcesses({});
        QTemporaryDir bin;
        QVERIFY(bin.isValid());
        const QString log = bin.filePath(QStringLiteral("viewer.log"));
        WriteStandInViewer(bin.filePath(QStringLiteral("xchm")));
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(bin.path()) + ':' + oldPath);
        qputenv("VINTA_TEST_VIEWER_LOG", QFile::encodeName(log));

        const QString file = QStringLiteral("/tmp/a b;$(touch x).chm");
        const qint64 pid = HtmlHelpA(nullptr, file, HH_HELP_CONTEXT, 1001);
        qputenv("PATH", oldPath);
        QVERIFY(pid > 0);
        // The stand-in writes its log once it has started: a process of its own, so its start
        // can only be waited for.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(log), 20000);
        QCOMPARE(ReadLines(log), (QStringList{"--contextid=1001", file, "wx=1"}));

        HtmlHelpA(nullptr, QString(), HH_CLOSE_ALL, 0);
        QTRY_COMPARE_WITH_TIMEOUT(ReadLines(log).value(3), QStringLiteral("ended"), 20000);
    }

    void noViewerInstalledStartsNothing()
    {
        vinta::SetHelpViewerProcesses({});
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", QFile::encodeName(empty.path()));
        const qint64 pid = HtmlHelpA(nullptr, QStringLiteral("/a/Vinta.chm"), HH_DISPLAY_TOC, 0);
        qputenv("PATH", oldPath);
        QCOMPARE(pid, qint64(0));
    }

private:
    static void WriteStandInViewer(const QString& path)
    {
        QFile script(path);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The trap is set and the wait begun before the log appears, so that the end request
        // that follows the log is always seen.
        script.write(R"(#!/bin/sh
log="$VINTA_TEST_VIEWER_LOG"
trap 'kill "$child" 2>/dev/null; echo ended >> "$log"; exit 0' TERM
sleep 60 & child=$!
{ printf '%s\n' "$@"; printf 'wx=%s\n' "$wx_filesys_no_mimetypesmanager"; } > "$log.tmp"
mv "$log.tmp" "$log"
wait "$child"
)");
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    static QStringList ReadLines(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    std::vector<TStarted> started_;
    std::vector<qint64> ended_;
    qint64 nextPid_ = 4000;
};

QTEST_GUILESS_MAIN(HtmlHelpTest)
#include "HtmlHelpTest.moc"
