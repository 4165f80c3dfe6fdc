// The frame each window asks the window manager for: the Qt window flags of every form, and,
// where Xvfb is installed, the X properties that the window manager reads from the shown windows
// (_MOTIF_WM_HINTS, _NET_WM_WINDOW_TYPE), read back from an X server of the suite's own. Without
// Xvfb the suite runs headless and the X properties are skipped.
#include "analysis/CommandFlow.h"
#include "lib/TwVersion.h"
#include "platform/MessageBoxLayer.h"
#include "platform/WindowFrame.h"
#include "support/FixedClock.h"
#include "support/FormDriving.h"
#include "support/RecordingDesktop.h"
#include "support/TestSettings.h"
#include "ui/VintaExpGrid.h"
#include "ui/VintaMain.h"
#include "ui/about/VintaAbout.h"
#include "ui/about/VintaLicence.h"
#include "ui/splash/VintaSplash.h"

#include <QApplication>
#include <QCloseEvent>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

using namespace vinta;
using namespace vinta::test;

namespace {

bool OnX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

xcb_connection_t* Connection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_atom_t Atom(const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        Connection(), xcb_intern_atom(Connection(), 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

QByteArray AtomName(xcb_atom_t atom)
{
    xcb_get_atom_name_reply_t* reply = xcb_get_atom_name_reply(Connection(), xcb_get_atom_name(Connection(), atom), nullptr);
    QByteArray name;
    if (reply)
        name = QByteArray(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply));
    std::free(reply);
    return name;
}

// A 32-bit property of the window as the X server holds it; empty where it is not set.
std::vector<std::uint32_t> Property(const QWidget& window, const char* name)
{
    xcb_get_property_reply_t* reply = xcb_get_property_reply(Connection(),
        xcb_get_property(Connection(), 0, static_cast<xcb_window_t>(window.winId()), Atom(name), XCB_GET_PROPERTY_TYPE_ANY, 0, 64),
        nullptr);
    std::vector<std::uint32_t> values;
    if (reply && reply->format == 32) {
        const auto* data = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        values.assign(data, data + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return values;
}

// The Motif hints the window manager reads: flags, functions, decorations.
std::vector<std::uint32_t> MotifHintsOf(const QWidget& window)
{
    std::vector<std::uint32_t> hints = Property(window, "_MOTIF_WM_HINTS");
    hints.resize(3);
    return hints;
}

QByteArrayList WindowTypesOf(const QWidget& window)
{
    QByteArrayList types;
    for (const std::uint32_t atom : Property(window, "_NET_WM_WINDOW_TYPE"))
        types << AtomName(atom);
    return types;
}

std::vector<std::uint32_t> Hints(std::uint32_t functions, std::uint32_t decorations)
{
    return {MWM_HINTS_FUNCTIONS | MWM_HINTS_DECORATIONS, functions, decorations};
}

constexpr Qt::WindowFlags kButtons = Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint;

// Waits until the window is on the X server and its hints have been written.
void Shown(QWidget& window)
{
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (OnX11())
        xcb_flush(Connection());
}

} // namespace

class FrameTest : public QObject {
    Q_OBJECT

private slots:
    void init() { desktop_ = std::make_unique<TRecordingDesktop>(); }

    // A normal frame: resizable, with every button.
    void mainWindowHasANormalFrame()
    {
        TFVintaMain window(clock_, flow_, desktop_->Services());
        const Qt::WindowFlags flags = window.windowFlags();
        QCOMPARE(window.windowType(), Qt::Window);
        QVERIFY((flags & (kButtons | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint)) ==
                (kButtons | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint));
        QVERIFY(window.minimumSize() != window.maximumSize());
        Shown(window);
        if (!OnX11())
            QSKIP("no X server to read the window's properties from");
        QCOMPARE(MotifHintsOf(window),
            Hints(MWM_FUNC_MOVE | MWM_FUNC_RESIZE | MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE | MWM_FUNC_CLOSE,
                MWM_DECOR_BORDER | MWM_DECOR_RESIZEH | MWM_DECOR_TITLE | MWM_DECOR_MENU | MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE));
        QCOMPARE(WindowTypesOf(window), QByteArrayList({"_NET_WM_WINDOW_TYPE_NORMAL"}));
    }

    // A fixed dialog frame: caption, window menu and close box, no minimise or maximise.
    void exportDialogHasAFixedDialogFrame()
    {
        TFVintaMain window(clock_, flow_, desktop_->Services());
        TFVintaExpGrid dialog(&window, desktop_->Services());
        const Qt::WindowFlags flags = dialog.windowFlags();
        QCOMPARE(dialog.windowType(), Qt::Dialog);
        QVERIFY(!(flags & kButtons));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint) && flags.testFlag(Qt::WindowSystemMenuHint));
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        Shown(dialog);
        if (!OnX11())
            QSKIP("no X server to read the window's properties from");
        QCOMPARE(MotifHintsOf(dialog), Hints(MWM_FUNC_MOVE | MWM_FUNC_CLOSE, MWM_DECOR_BORDER | MWM_DECOR_TITLE | MWM_DECOR_MENU));
        QCOMPARE(WindowTypesOf(dialog).value(0), QByteArray("_NET_WM_WINDOW_TYPE_DIALOG"));
    }

    // A dialog frame with the caption alone: no close box, no window menu; and a close request
    // of the window manager's own closes nothing.
    void aboutBoxHasACaptionOnly()
    {
        std::optional<std::vector<std::uint32_t>> hints;
        QByteArray type;
        const TModalDrive driving = DriveNextModal<TFVintaAbout>([&](TFVintaAbout& form) {
            const Qt::WindowFlags flags = form.windowFlags();
            QCOMPARE(form.windowType(), Qt::Dialog);
            QVERIFY(!(flags & (kButtons | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint)));
            QVERIFY(flags.testFlag(Qt::WindowTitleHint));
            QCOMPARE(form.minimumSize(), form.maximumSize());
            QVERIFY(!form.close());
            QVERIFY(form.isVisible());
            if (OnX11()) {
                xcb_flush(Connection());
                hints = MotifHintsOf(form);
                type = WindowTypesOf(form).value(0);
            }
            Child<QPushButton>(form, "btnOk")->click();
            QVERIFY(!form.isVisible());
        });
        ShowAbout(desktop_->Services());
        if (!OnX11())
            QSKIP("no X server to read the window's properties from");
        QCOMPARE(*hints, Hints(MWM_FUNC_MOVE, MWM_DECOR_BORDER | MWM_DECOR_TITLE));
        QCOMPARE(type, QByteArray("_NET_WM_WINDOW_TYPE_DIALOG"));
    }

    // No frame at all, above every other window; nothing for the user to do with it.
    void splashHasNoFrame()
    {
        TFVintaSplash splash;
        const Qt::WindowFlags flags = splash.windowFlags();
        QCOMPARE(splash.windowType(), Qt::SplashScreen);
        QVERIFY(flags.testFlag(Qt::FramelessWindowHint) && flags.testFlag(Qt::WindowStaysOnTopHint));
        Shown(splash);
        if (!OnX11())
            QSKIP("no X server to read the window's properties from");
        QCOMPARE(MotifHintsOf(splash), Hints(0, 0));
        QCOMPARE(WindowTypesOf(splash).value(0), QByteArray("_NET_WM_WINDOW_TYPE_SPLASH"));
    }

    // An ordinary resizable frame with the usual buttons.
    void licenceWindowHasANormalFrame()
    {
        TFVintaLicence licence;
        const Qt::WindowFlags flags = licence.windowFlags();
        QCOMPARE(licence.windowType(), Qt::Window);
        QVERIFY((flags & (kButtons | Qt::WindowCloseButtonHint)) == (kButtons | Qt::WindowCloseButtonHint));
        Shown(licence);
        if (!OnX11())
            QSKIP("no X server to read the window's properties from");
        QCOMPARE(MotifHintsOf(licence),
            Hints(MWM_FUNC_MOVE | MWM_FUNC_RESIZE | MWM_FUNC_MINIMIZE | MWM_FUNC_MAXIMIZE | MWM_FUNC_CLOSE,
                MWM_DECOR_BORDER | MWM_DECOR_RESIZEH | MWM_DECOR_TITLE | MWM_DECOR_MENU | MWM_DECOR_MINIMIZE | MWM_DECOR_MAXIMIZE));
    }

    // A fixed dialog frame without minimise and maximise; the close box and window menu only
    // where Esc answers the box (Cancel, or a lone OK).
    void messageBoxesHaveAFixedDialogFrame_data()
    {
        QTest::addColumn<std::uint32_t>("style");
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("OK") << MB_OK << true;
        QTest::newRow("Yes, No, Cancel") << MB_YESNOCANCEL << true;
        QTest::newRow("Yes, No") << MB_YESNO << false;
        QTest::newRow("Abort, Retry, Ignore") << MB_ABORTRETRYIGNORE << false;
    }

    void messageBoxesHaveAFixedDialogFrame()
    {
        QFETCH(std::uint32_t, style);
        QFETCH(bool, closeBox);
        TMsgBoxParams params;
        params.Text = QStringLiteral("Treść");
        params.Caption = QStringLiteral("Błąd");
        params.Style = style | MB_ICONHAND | MB_TOPMOST;
        std::optional<std::vector<std::uint32_t>> hints;
        const TModalDrive driving = DriveNextModal<QDialog>([&](QDialog& box) {
            const Qt::WindowFlags flags = box.windowFlags();
            QCOMPARE(box.windowType(), Qt::Dialog);
            QVERIFY(!(flags & kButtons));
            QCOMPARE(flags.testFlag(Qt::WindowCloseButtonHint), closeBox);
            QCOMPARE(flags.testFlag(Qt::WindowSystemMenuHint), closeBox);
            QCOMPARE(box.minimumSize(), box.maximumSize());
            if (OnX11()) {
                xcb_flush(Connection());
                hints = MotifHintsOf(box);
            }
            Close(box, IDOK);
        });
        TQtMessageBoxes boxes;
        boxes.MessageBoxIndirect(params);
        if (!OnX11())
            QSKIP("no X server to read the window's properties from");
        QCOMPARE(*hints, closeBox ? Hints(MWM_FUNC_MOVE | MWM_FUNC_CLOSE, MWM_DECOR_BORDER | MWM_DECOR_TITLE | MWM_DECOR_MENU)
                                  : Hints(MWM_FUNC_MOVE, MWM_DECOR_BORDER | MWM_DECOR_TITLE));
    }

private:
    std::unique_ptr<TRecordingDesktop> desktop_;
    TFixedClock clock_{TCivilDateTime{2024, 2, 10, 9, 30, 0, 0}};
    const TCommandFlow flow_{PolishCurrency(" "), clock_, "/"};
};

namespace {

// Starts an X server of the suite's own where Xvfb is installed and returns its display name;
// Xvfb picks a free display and names it on its standard output.
std::optional<QByteArray> StartXServer(QProcess& server)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (program.isEmpty())
        return std::nullopt;
    server.start(program, {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1280x1024x24"});
    QByteArray number;
    while (!number.contains('\n') && server.waitForReadyRead(10000))
        number += server.readAllStandardOutput();
    if (!number.contains('\n'))
        return std::nullopt;
    return ":" + number.trimmed();
}

} // namespace

int main(int argc, char** argv)
{
    QProcess server;
    if (const std::optional<QByteArray> display = StartXServer(server)) {
        qputenv("DISPLAY", *display);
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    int status = 0;
    {
        QApplication application(argc, argv);
        FrameTest test;
        status = QTest::qExec(&test, argc, argv);
    }
    server.terminate();
    server.waitForFinished();
    return status;
}

#include "FrameTest.moc"
