#include "ui/splash/VintaSplash.h"

#include "ui_VintaSplash.h"

#include "base/Failure.h"
#include "lib/TwVersion.h"
#include "resources/Resources.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <cstdint>
#include <limits>

namespace vinta {

TFVintaSplash::TFVintaSplash(QWidget* parent)
    : QWidget(parent), Timer(new QTimer(this)), ui(std::make_unique<Ui::TFVintaSplash>())
{
    InitResources();
    ui->setupUi(this);
    // Frameless, above every ordinary window, no task bar entry; and not a window that keeps
    // the program running once the main window has closed.
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_QuitOnClose, false);
    // Disabled only so as to take no input: drawn in the colours of an enabled window.
    QPalette colours = palette();
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto colourRole = static_cast<QPalette::ColorRole>(role);
        colours.setBrush(QPalette::Disabled, colourRole, colours.brush(QPalette::Active, colourRole));
    }
    setPalette(colours);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setInterval(0);
    connect(Timer, &QTimer::timeout, this, &TFVintaSplash::TimerTimer);
    ui->labVersion->adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

TFVintaSplash::~TFVintaSplash() = default;

void TFVintaSplash::ShowVersion(const TVersion& Version)
{
    ui->labVersion->setText(QStringLiteral("Wersja %1.%2").arg(Version.Major).arg(Version.Minor));
    ui->labVersion->adjustSize();
}

void TFVintaSplash::FormActivate()
{
    repaint();
}

void TFVintaSplash::FormClose(QCloseEvent* event)
{
    Q_UNUSED(event);
    setAttribute(Qt::WA_DeleteOnClose);
}

void TFVintaSplash::TimerTimer()
{
    close();
}

bool TFVintaSplash::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    return QWidget::event(event);
}

void TFVintaSplash::closeEvent(QCloseEvent* event)
{
    FormClose(event);
    QWidget::closeEvent(event);
}

namespace {

// The message loop runs only once the main window exists, and an X server shows nothing until
// it has mapped the window; wait a little for that, handling no input and starting no timer of
// the splash, so that the picture is on screen while the main window is being built.
void WaitUntilExposed(QWidget& window)
{
    const QDeadlineTimer deadline(1000);
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        const QWindow* handle = window.windowHandle();
        if (handle == nullptr || handle->isExposed() || deadline.hasExpired())
            return;
        QThread::msleep(5);
    }
}

} // namespace

void ShowSplash(int Seconds, const TVersion& Version)
{
    const std::int64_t interval = std::int64_t{Seconds} * 1000;
    if (interval < std::numeric_limits<std::int32_t>::min()
        || interval > std::numeric_limits<std::int32_t>::max())
        throw EIntOverflow();
    if (interval < 0)
        throw ERangeError();

    auto* splash = new TFVintaSplash();
    // Owned by the application: freed when its message loop has ended, if the timer has not
    // closed it before.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, splash, &QObject::deleteLater);
    splash->Timer->setInterval(static_cast<int>(interval));
    splash->ShowVersion(Version);
    splash->show();
    WaitUntilExposed(*splash);
    splash->repaint();
    // A QTimer with interval 0 would fire at every pass of the loop; a splash of 0 seconds is
    // one that never closes by itself.
    if (splash->Timer->interval() > 0)
        splash->Timer->start();
}

} // namespace vinta
