// The windows on a screen scaled to 200 % (QT_SCALE_FACTOR=2, set by the suite's test): every
// picture is its own twice-as-large drawing, shown pixel for pixel, and every window keeps its
// layout with no text cut.
#include "analysis/CommandFlow.h"
#include "lib/TwVersion.h"
#include "resources/Resources.h"
#include "support/FixedClock.h"
#include "support/FormDriving.h"
#include "support/RecordingDesktop.h"
#include "support/TestSettings.h"
#include "ui/VintaExpGrid.h"
#include "ui/VintaMain.h"
#include "ui/about/VintaAbout.h"
#include "ui/splash/VintaSplash.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace vinta;
using namespace vinta::test;

namespace {

// The pixels of an image, as a pixmap holds them (premultiplied, so that the colour of a fully
// transparent pixel does not count), whatever screen it was made for.
QImage Pixels(const QImage& image)
{
    QImage pixels = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    pixels.setDevicePixelRatio(1.0);
    return pixels;
}

QImage Drawing(const QString& name)
{
    InitResources();
    return Pixels(QImage(QStringLiteral(":/vinta/") + name));
}

// The labels and buttons whose text does not fit them; wrapping labels and empty ones aside.
QStringList Cut(const QWidget& form)
{
    QStringList cut;
    for (const QWidget* widget : form.findChildren<QWidget*>()) {
        const auto* label = qobject_cast<const QLabel*>(widget);
        const auto* button = qobject_cast<const QAbstractButton*>(widget);
        if ((label == nullptr || label->wordWrap() || label->text().isEmpty()) && (button == nullptr || button->text().isEmpty()))
            continue;
        if (widget->sizeHint().width() > widget->width() || widget->minimumSizeHint().height() > widget->height())
            cut << widget->objectName();
    }
    return cut;
}

} // namespace

class HighResolutionTest : public QObject {
    Q_OBJECT

private slots:
    void init() { desktop_ = std::make_unique<TRecordingDesktop>(); }

    void screenIsScaled()
    {
        QWidget probe;
        QCOMPARE(probe.devicePixelRatioF(), 2.0);
    }

    // The splash shows its @2x drawing pixel for pixel, not the plain one enlarged.
    void splashPictureIsSharp()
    {
        TFVintaSplash splash;
        splash.show();
        QVERIFY(QTest::qWaitForWindowExposed(&splash));
        QWidget* background = Child<QWidget>(splash, "ImageBackGround");
        QCOMPARE(background->size(), QSize(650, 400));
        const QImage shown = Pixels(background->grab().toImage());
        QCOMPARE(shown.size(), QSize(1300, 800));
        // The top left, away from the version label that lies over the picture.
        QCOMPARE(shown.copy(0, 0, 800, 260), Drawing(QStringLiteral("splash@2x.jpg")).copy(0, 0, 800, 260));
        QCOMPARE(Cut(splash), QStringList());
    }

    void aboutPictureIsSharpAndNothingIsCut()
    {
        TFVintaAbout about(desktop_->Services());
        about.ShowVersion();
        const QPixmap picture = Child<QLabel>(about, "cxImage")->pixmap();
        QCOMPARE(picture.devicePixelRatio(), 2.0);
        QCOMPARE(Pixels(picture.toImage()), Drawing(QStringLiteral("about@2x.jpg")));
        QCOMPARE(about.size(), QSize(489, 282));
        QCOMPARE(Cut(about), QStringList());
    }

    void exportGlyphIsSharpAndNothingIsCut()
    {
        TFVintaMain window(clock_, flow_, desktop_->Services());
        TFVintaExpGrid dialog(&window, desktop_->Services());
        const auto* browse = Child<QToolButton>(dialog, "sbHtmFile");
        const QPixmap glyph = browse->icon().pixmap(browse->iconSize(), browse->devicePixelRatioF());
        QCOMPARE(glyph.devicePixelRatio(), 2.0);
        QCOMPARE(Pixels(glyph.toImage()), Drawing(QStringLiteral("export@2x.png")));
        QCOMPARE(dialog.size(), QSize(419, 222));
        QCOMPARE(Cut(dialog), QStringList());
    }

    // The icon's drawn sizes serve the scaled screen: a 32-pixel icon comes from the 64-pixel one.
    void iconIsSharp()
    {
        const QPixmap icon = ProgramIcon().pixmap(QSize(32, 32), 2.0);
        QCOMPARE(icon.devicePixelRatio(), 2.0);
        QCOMPARE(Pixels(icon.toImage()), Drawing(QStringLiteral("icons/vinta-64.png")));
    }

    void mainWindowKeepsItsLayout()
    {
        TFVintaMain window(clock_, flow_, desktop_->Services());
        window.resize(900, 560);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto* choose = Child<QPushButton>(window, "Button1");
        QCOMPARE(choose->geometry(), QRect(8, 56, 257, 25));
        QCOMPARE(Cut(window), QStringList());
    }

private:
    std::unique_ptr<TRecordingDesktop> desktop_;
    TFixedClock clock_{TCivilDateTime{2024, 2, 10, 9, 30, 0, 0}};
    const TCommandFlow flow_{PolishCurrency(" "), clock_, "/"};
};

QTEST_MAIN(HighResolutionTest)
#include "HighResolutionTest.moc"
