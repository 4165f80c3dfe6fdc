// The shell's opener: the target reaches the desktop's opener as one argument, untouched by any
// shell; the answer says whether an opener was started, over the real opener and over any
// other. The real opener here starts a script of the test's own, found first on the PATH.
#include "platform/ShellExecute.h"

#include "base/Failure.h"
#include "support/RecordingDesktop.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace vinta;

class ShellExecuteTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void theTargetIsOneArgument_data();
    void theTargetIsOneArgument();
    void aRelativeNameWithADashIsNoOption();
    void noOpenerIsAFailure();
    void anEmptyTargetStartsNothing();
    void theAnswerFollowsTheOpenerItIsGiven();

private:
    // Starts the opener on Target and returns the answer and the arguments the opener received.
    QStringList OpenedWith(const QString& target, int* answer);

    QTemporaryDir dir_;
    QByteArray path_;
    int run_ = 0;
};

void ShellExecuteTest::init()
{
    QVERIFY(dir_.isValid());
    path_ = qgetenv("PATH");
    // The opener writes its arguments, one a line, to the file that the test names.
    QFile opener(dir_.filePath(QStringLiteral("xdg-open")));
    QVERIFY(opener.open(QIODevice::WriteOnly));
    opener.write("#!/bin/sh\n"
                 "printf '%s\\n' \"$#\" \"$@\" > \"$VINTA_OPENED.part\"\n"
                 "/bin/mv \"$VINTA_OPENED.part\" \"$VINTA_OPENED\"\n");
    opener.close();
    QVERIFY(opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("PATH", QFile::encodeName(dir_.path()));
}

void ShellExecuteTest::cleanup()
{
    qputenv("PATH", path_);
    qunsetenv("VINTA_OPENED");
}

QStringList ShellExecuteTest::OpenedWith(const QString& target, int* answer)
{
    const QString record = dir_.filePath(QStringLiteral("opened-%1").arg(++run_));
    qputenv("VINTA_OPENED", QFile::encodeName(record));
    TXdgOpener opener;
    *answer = ShellExecuteOpen(opener, target);
    if (*answer <= 32)
        return {};
    // The opener runs on its own; its record appears whole, by a rename.
    if (!QTest::qWaitFor([&] { return QFile::exists(record); }, 20000))
        return {QStringLiteral("(no record)")};
    QFile file(record);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("(unreadable record)")};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    lines.removeLast(); // after the last line break
    return lines;
}

void ShellExecuteTest::theTargetIsOneArgument_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("web address") << "https://www.tarnwick.example";
    QTest::newRow("file with blanks and Polish letters") << "/tmp/Obroty działów (2025-05-01 - 2025-05-31).xls";
    QTest::newRow("shell characters stay text") << "/tmp/a'b\"c; echo $(id) `id` & | > x.txt";
}

void ShellExecuteTest::theTargetIsOneArgument()
{
    QFETCH(QString, target);
    int answer = 0;
    const QStringList arguments = OpenedWith(target, &answer);
    QVERIFY(answer > 32);
    QCOMPARE(arguments, (QStringList{QStringLiteral("1"), target}));
}

void ShellExecuteTest::aRelativeNameWithADashIsNoOption()
{
    int answer = 0;
    const QStringList arguments = OpenedWith(QStringLiteral("-raport.txt"), &answer);
    QVERIFY(answer > 32);
    QCOMPARE(arguments, (QStringList{QStringLiteral("1"), QDir::current().absoluteFilePath(QStringLiteral("-raport.txt"))}));
}

void ShellExecuteTest::noOpenerIsAFailure()
{
    QTemporaryDir empty;
    qputenv("PATH", QFile::encodeName(empty.path()));
    TXdgOpener opener;
    QVERIFY(ShellExecuteOpen(opener, QStringLiteral("https://www.tarnwick.example")) <= 32);
    // Asked directly, the opener says why, after the program's name.
    QString reason;
    try {
        opener.Open(QStringLiteral("/tmp/raport.xls"));
    } catch (const EFailure& failure) {
        reason = QString::fromUtf8(failure.what());
    }
    QVERIFY2(reason.startsWith(QStringLiteral("xdg-open: ")) && reason.size() > 10, qPrintable(reason));
}

void ShellExecuteTest::anEmptyTargetStartsNothing()
{
    int answer = 0;
    OpenedWith(QString(), &answer);
    QVERIFY(answer <= 32);
    QVERIFY(!QFile::exists(dir_.filePath(QStringLiteral("opened-%1").arg(run_))));
}

// Any opener: the target goes to it unchanged; a request it cannot make is 32 or less, an
// empty target never reaches it.
void ShellExecuteTest::theAnswerFollowsTheOpenerItIsGiven()
{
    vinta::test::TRecordingDesktop desktop;
    QVERIFY(ShellExecuteOpen(desktop, QStringLiteral("https://www.tarnwick.example")) > 32);
    desktop.OpenFailure = QStringLiteral("xdg-open: No such file or directory");
    QVERIFY(ShellExecuteOpen(desktop, QStringLiteral("/tmp/a.xls")) <= 32);
    QVERIFY(ShellExecuteOpen(desktop, QString()) <= 32);
    QCOMPARE(desktop.Opened, (QStringList{QStringLiteral("https://www.tarnwick.example"), QStringLiteral("/tmp/a.xls")}));
}

QTEST_MAIN(ShellExecuteTest)
#include "ShellExecuteTest.moc"
