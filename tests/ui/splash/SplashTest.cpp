// The splash window: its design, its version label, its timer and its life inside the
// application. Runs on the offscreen platform.
#include "ui/splash/VintaSplash.h"

#include "base/Failure.h"
#include "lib/TwVersion.h"
#include "resources/Resources.h"

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <climits>
#include <string>

using vinta::ShowSplash;
using vinta::TFVintaSplash;
using vinta::TVersion;

namespace {

TVersion MakeVersion(int major, int minor, int release, int build)
{
    TVersion version;
    version.Major = major;
    version.Minor = minor;
    version.Release = release;
    version.Build = build;
    return version;
}

template <typename T>
T* Child(const QWidget* form, const char* name)
{
    T* child = form->findChild<T*>(QString::fromLatin1(name));
    if (child == nullptr)
        qFatal("no control %s", name);
    return child;
}

QList<TFVintaSplash*> Splashes()
{
    QList<TFVintaSplash*> found;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* splash = qobject_cast<TFVintaSplash*>(window))
            found.append(splash);
    return found;
}

// Shows the splash as the start-up does and finds it among the application's windows, where it
// must be the only splash.
TFVintaSplash* ShownSplash(int seconds, const vinta::TVersion& version)
{
    ShowSplash(seconds, version);
    const QList<TFVintaSplash*> found = Splashes();
    if (found.size() != 1)
        qFatal("%d splash windows", static_cast<int>(found.size()));
    return found.front();
}

bool Near(QRgb a, QRgb b, int tolerance)
{
    return qAbs(qRed(a) - qRed(b)) <= tolerance && qAbs(qGreen(a) - qGreen(b)) <= tolerance
        && qAbs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Runs the application's message loop until it ends; returns its exit code. A loop that is
// still running after 4 s (before a six-second splash could close itself) returns 99.
int RunLoop()
{
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    watchdog.start(4000);
    return QApplication::exec();
}

} // namespace

class SplashTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void resourcesHoldThePictures();
    void windowIsFramelessOnTopAndTakesNoInput();
    void windowIsCentredAndFixedInSize();
    void panelsLeaveTheBorderAndThePicture();
    void showVersion_data();
    void showVersion();
    void showSplashPaintsThePictureAtOnce();
    void showSplashStartsTheTimer_data();
    void showSplashStartsTheTimer();
    void zeroSecondsNeverCloses();
    void timerClosesAndFreesTheWindow();
    void badSeconds_data();
    void badSeconds();
    void clicksAndKeysDoNothing();
    void closingTheMainWindowEndsTheProgram_data();
    void closingTheMainWindowEndsTheProgram();
    void closingTheSplashKeepsTheProgram();
    void endingTheLoopFreesTheSplash();
};

void SplashTest::cleanup()
{
    qDeleteAll(Splashes());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void SplashTest::resourcesHoldThePictures()
{
    vinta::InitResources();
    QCOMPARE(QImage(QStringLiteral(":/vinta/splash.jpg")).size(), QSize(650, 400));
    QCOMPARE(QImage(QStringLiteral(":/vinta/about.jpg")).size(), QSize(138, 282));
    const QIcon icon = vinta::ProgramIcon();
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        QVERIFY2(icon.availableSizes().contains(QSize(size, size)), qPrintable(QString::number(size)));
        QCOMPARE(icon.pixmap(QSize(size, size)).size(), QSize(size, size));
    }
}

void SplashTest::windowIsFramelessOnTopAndTakesNoInput()
{
    TFVintaSplash splash;
    QCOMPARE(splash.windowType(), Qt::SplashScreen);
    QVERIFY(splash.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(splash.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(!splash.isEnabled());
    QCOMPARE(splash.focusPolicy(), Qt::NoFocus);
    // Neither keeps the program alive nor is freed before its close action says so.
    QVERIFY(!splash.testAttribute(Qt::WA_QuitOnClose));
    QVERIFY(!splash.testAttribute(Qt::WA_DeleteOnClose));
    auto* timer = Child<QTimer>(&splash, "Timer");
    QCOMPARE(timer, splash.Timer);
    QVERIFY(!timer->isActive());
    QCOMPARE(timer->interval(), 0);
}

void SplashTest::windowIsCentredAndFixedInSize()
{
    TFVintaSplash splash;
    splash.show();
    QCOMPARE(splash.size(), QSize(660, 410));
    QCOMPARE(splash.minimumSize(), QSize(660, 410));
    QCOMPARE(splash.maximumSize(), QSize(660, 410));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QVERIFY2((splash.geometry().center() - screen.center()).manhattanLength() <= 1,
             qPrintable(QStringLiteral("splash at %1,%2 on a screen of %3x%4")
                            .arg(splash.x()).arg(splash.y()).arg(screen.width()).arg(screen.height())));
}

void SplashTest::panelsLeaveTheBorderAndThePicture()
{
    TFVintaSplash splash;
    splash.show();
    auto* edge = Child<QFrame>(&splash, "PanelEdge");
    auto* main = Child<QFrame>(&splash, "PanelMain");
    auto* img = Child<QWidget>(&splash, "PanelImg");
    auto* picture = Child<QLabel>(&splash, "ImageBackGround");
    auto* label = Child<QLabel>(&splash, "labVersion");
    QCOMPARE(edge->geometry(), splash.rect());
    QCOMPARE(edge->frameShadow(), QFrame::Sunken);
    QCOMPARE(main->frameShadow(), QFrame::Raised);
    QCOMPARE(main->frameWidth(), 2);
    // Sunken border 2, blue margin 1, raised bevel 2: the picture panel sits 5 pixels in.
    QCOMPARE(img->mapTo(&splash, QPoint(0, 0)), QPoint(5, 5));
    QCOMPARE(img->size(), QSize(650, 400));
    QCOMPARE(picture->parentWidget(), img);
    QCOMPARE(picture->geometry(), img->rect());
    QCOMPARE(label->parentWidget(), img);
    QCOMPARE(label->pos(), QPoint(421, 146));
    QCOMPARE(label->text(), QStringLiteral("Wersja"));
    QVERIFY(!label->autoFillBackground());
}

void SplashTest::showVersion_data()
{
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<QString>("caption");
    QTest::newRow("the program's own 1.0.1.6") << 1 << 0 << QStringLiteral("Wersja 1.0");
    QTest::newRow("no version block") << 0 << 0 << QStringLiteral("Wersja 0.0");
    QTest::newRow("no leading zeros") << 12 << 305 << QStringLiteral("Wersja 12.305");
    QTest::newRow("widest numbers") << 65535 << 65535 << QStringLiteral("Wersja 65535.65535");
}

void SplashTest::showVersion()
{
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(QString, caption);
    TFVintaSplash splash;
    splash.ShowVersion(MakeVersion(major, minor, 1, 6));
    auto* label = Child<QLabel>(&splash, "labVersion");
    QCOMPARE(label->text(), caption);
    QCOMPARE(label->pos(), QPoint(421, 146));
    // The label grows with its caption, as nothing of it may be cut off.
    QVERIFY(label->width() >= label->sizeHint().width());
}

void SplashTest::showSplashPaintsThePictureAtOnce()
{
    TFVintaSplash* splash = ShownSplash(6, MakeVersion(1, 0, 1, 6));
    // What the window system holds now, before any message loop has run.
    const QImage shown = QGuiApplication::primaryScreen()
                             ->grabWindow(splash->winId())
                             .toImage()
                             .convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), QSize(660, 410));
    const QImage picture = QImage(QStringLiteral(":/vinta/splash.jpg")).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(picture.size(), QSize(650, 400));

    // The picture in its own colours, though the window is disabled; the label's corner aside.
    const QRect label = Child<QLabel>(splash, "labVersion")->geometry();
    int compared = 0;
    for (int y = 5; y < 400; y += 15)
        for (int x = 5; x < 650; x += 15) {
            if (label.adjusted(-2, -2, 2, 2).contains(x, y))
                continue;
            QVERIFY2(Near(shown.pixel(x + 5, y + 5), picture.pixel(x, y), 6),
                     qPrintable(QStringLiteral("picture differs at %1,%2").arg(x).arg(y)));
            ++compared;
        }
    QVERIFY(compared > 1000);

    // The sunken border, shaded as on an enabled window, and the blue margin inside it.
    const QPalette colours = QApplication::palette();
    QCOMPARE(shown.pixel(0, 0), colours.color(QPalette::Active, QPalette::Dark).rgb());
    QCOMPARE(shown.pixel(1, 1), colours.color(QPalette::Active, QPalette::Shadow).rgb());
    QCOMPARE(shown.pixel(659, 409), colours.color(QPalette::Active, QPalette::Light).rgb());
    QCOMPARE(shown.pixel(658, 408), colours.color(QPalette::Active, QPalette::Midlight).rgb());
    for (const QPoint at : {QPoint(2, 2), QPoint(330, 2), QPoint(657, 407), QPoint(2, 200)})
        QCOMPARE(shown.pixel(at), qRgb(0, 0, 255));

    // The version in black over the picture, not greyed out with the window.
    int darkest = 255;
    for (int y = label.top(); y <= label.bottom(); ++y)
        for (int x = label.left(); x <= label.right(); ++x)
            darkest = qMin(darkest, qGray(shown.pixel(x + 5, y + 5)));
    QVERIFY2(darkest < 60, qPrintable(QString::number(darkest)));
}

void SplashTest::showSplashStartsTheTimer_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("interval");
    QTest::newRow("start-up") << 6 << 6000;
    QTest::newRow("one second") << 1 << 1000;
    QTest::newRow("largest") << 2147483 << 2147483000;
}

void SplashTest::showSplashStartsTheTimer()
{
    QFETCH(int, seconds);
    QFETCH(int, interval);
    TFVintaSplash* splash = ShownSplash(seconds, MakeVersion(1, 0, 1, 6));
    QCOMPARE(Splashes(), QList<TFVintaSplash*>{splash});
    QVERIFY(splash->isVisible());
    QCOMPARE(Child<QLabel>(splash, "labVersion")->text(), QStringLiteral("Wersja 1.0"));
    QCOMPARE(splash->Timer->interval(), interval);
    QVERIFY(splash->Timer->isActive());
    // The timer's event is the handler that closes the window.
    QVERIFY(QObject::disconnect(splash->Timer, &QTimer::timeout, splash, &TFVintaSplash::TimerTimer));
}

void SplashTest::zeroSecondsNeverCloses()
{
    QPointer<TFVintaSplash> splash = ShownSplash(0, TVersion());
    QVERIFY(!splash->Timer->isActive());
    QCoreApplication::processEvents();
    QVERIFY(!splash.isNull());
    QVERIFY(splash->isVisible());
    QCOMPARE(Child<QLabel>(splash, "labVersion")->text(), QStringLiteral("Wersja 0.0"));
}

void SplashTest::timerClosesAndFreesTheWindow()
{
    QPointer<TFVintaSplash> splash = ShownSplash(6, TVersion());
    splash->TimerTimer();
    QVERIFY(!splash.isNull());
    QVERIFY(!splash->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(splash.isNull());
    QVERIFY(Splashes().isEmpty());
}

void SplashTest::badSeconds_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<bool>("overflow");
    QTest::newRow("-1") << -1 << false;
    QTest::newRow("lowest without overflow") << -2147483 << false;
    QTest::newRow("lowest") << INT_MIN << true;
    QTest::newRow("just too many") << 2147484 << true;
    QTest::newRow("highest") << INT_MAX << true;
}

void SplashTest::badSeconds()
{
    QFETCH(int, seconds);
    QFETCH(bool, overflow);
    const qsizetype windows = QApplication::topLevelWidgets().size();
    std::string message;
    bool wasOverflow = false;
    try {
        ShowSplash(seconds, MakeVersion(1, 0, 1, 6));
        QFAIL("no failure");
    } catch (const vinta::EIntOverflow& failure) {
        wasOverflow = true;
        message = failure.what();
    } catch (const vinta::ERangeError& failure) {
        message = failure.what();
    }
    QCOMPARE(wasOverflow, overflow);
    QCOMPARE(QString::fromStdString(message),
             overflow ? QStringLiteral("Integer overflow") : QStringLiteral("Range check error"));
    QCOMPARE(QApplication::topLevelWidgets().size(), windows);
}

void SplashTest::clicksAndKeysDoNothing()
{
    QPointer<TFVintaSplash> splash = ShownSplash(6, MakeVersion(1, 0, 1, 6));
    auto* label = Child<QLabel>(splash, "labVersion");
    const QPoint at = splash->pos();
    QTest::mouseClick(splash, Qt::LeftButton, Qt::NoModifier, QPoint(330, 205));
    QTest::mouseDClick(label, Qt::LeftButton);
    QTest::keyClick(splash, Qt::Key_Escape);
    QTest::keyClick(splash, Qt::Key_Return);
    QTest::keyClick(splash, Qt::Key_F4, Qt::AltModifier);
    QCoreApplication::processEvents();
    QVERIFY(!splash.isNull());
    QVERIFY(splash->isVisible());
    QVERIFY(splash->Timer->isActive());
    QCOMPARE(splash->pos(), at);
    QVERIFY(QApplication::focusWidget() == nullptr);
}

void SplashTest::closingTheMainWindowEndsTheProgram_data()
{
    QTest::addColumn<int>("seconds");
    QTest::newRow("within the six seconds") << 6;
    QTest::newRow("splash that never closes") << 0;
}

void SplashTest::closingTheMainWindowEndsTheProgram()
{
    QFETCH(int, seconds);
    QWidget mainWindow;
    QPointer<TFVintaSplash> splash = ShownSplash(seconds, TVersion());
    mainWindow.show();
    QTimer::singleShot(0, &mainWindow, [&] {
        QVERIFY(splash->isVisible());
        mainWindow.close();
    });
    QCOMPARE(RunLoop(), 0);
    // The splash went with the program, freed rather than left behind.
    QVERIFY(splash.isNull());
}

void SplashTest::closingTheSplashKeepsTheProgram()
{
    QWidget mainWindow;
    QPointer<TFVintaSplash> splash = ShownSplash(6, TVersion());
    mainWindow.show();
    bool ranOn = false;
    QTimer::singleShot(0, &mainWindow, [&] { splash->TimerTimer(); });
    QTimer::singleShot(0, &mainWindow, [&] {
        ranOn = true;
        mainWindow.close();
    });
    QCOMPARE(RunLoop(), 0);
    QVERIFY(ranOn);
    QVERIFY(splash.isNull());
}

void SplashTest::endingTheLoopFreesTheSplash()
{
    // Ended straight, without closing the windows first.
    QPointer<TFVintaSplash> splash = ShownSplash(0, TVersion());
    QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
    QCOMPARE(RunLoop(), 0);
    QVERIFY(splash.isNull());
}

QTEST_MAIN(SplashTest)
#include "SplashTest.moc"
