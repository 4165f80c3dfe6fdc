// The windows under a dark colour scheme: every label reads on what stands behind it, the folder
// strip's fixed money green and the splash picture's white included.
#include "analysis/CommandFlow.h"
#include "lib/TwVersion.h"
#include "support/DarkPalette.h"
#include "support/FixedClock.h"
#include "support/FormDriving.h"
#include "support/RecordingDesktop.h"
#include "support/TestSettings.h"
#include "ui/VintaExpGrid.h"
#include "ui/VintaMain.h"
#include "ui/about/VintaAbout.h"
#include "ui/splash/VintaSplash.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QStyleFactory>
#include <QtTest>

using namespace vinta;
using namespace vinta::test;

namespace {

// What stands behind a widget: the nearest widget, itself included, that paints its background.
QColor Behind(const QWidget& widget)
{
    const QWidget* painter = &widget;
    while (!painter->isWindow() && !painter->autoFillBackground())
        painter = painter->parentWidget();
    return painter->palette().color(painter->backgroundRole());
}

// Every label with text reads on what stands behind it (a contrast of 4.5, the guidelines' rule
// for text); the names of those that do not.
QStringList Unreadable(const QWidget& form)
{
    QStringList unreadable;
    for (const QLabel* label : form.findChildren<QLabel*>()) {
        if (label->text().isEmpty())
            continue;
        const QColor text = label->palette().color(label->isEnabled() ? QPalette::Active : QPalette::Disabled, label->foregroundRole());
        if (Contrast(text, Behind(*label)) < 4.5)
            unreadable << label->objectName();
    }
    return unreadable;
}

} // namespace

class ColourSchemeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(DarkPalette());
    }

    void init() { desktop_ = std::make_unique<TRecordingDesktop>(); }

    // The strip keeps its money green, and its text stays dark on it.
    void folderStripKeepsDarkTextOnItsGreen()
    {
        TFVintaMain window(clock_, flow_, desktop_->Services());
        const auto* strip = Child<QLabel>(window, "lbFolder");
        QCOMPARE(Behind(*strip), QColor(192, 220, 192));
        QVERIFY(Contrast(strip->palette().color(QPalette::WindowText), QColor(192, 220, 192)) >= 7);
        QVERIFY2(Unreadable(window).isEmpty(), qPrintable(Unreadable(window).join(u", ")));
    }

    // The version stands on the white of the picture.
    void splashVersionReadsOnThePicture()
    {
        TFVintaSplash splash;
        splash.ShowVersion(TVersion());
        QVERIFY2(Unreadable(splash).isEmpty(), qPrintable(Unreadable(splash).join(u", ")));
    }

    // The link, which the light scheme shows in plain blue, takes the scheme's own link colour, as
    // links do in every program of that desktop; it reads at the rule for large text (Breeze
    // Dark's link blue measures 4.0 on its window), every other label at the rule for text.
    void aboutBoxReads()
    {
        TFVintaAbout about(desktop_->Services());
        about.ShowVersion();
        const auto* link = Child<QLabel>(about, "lbWww");
        const QColor linkColour = link->palette().color(QPalette::WindowText);
        QCOMPARE(linkColour, DarkPalette().color(QPalette::Link));
        QVERIFY(Contrast(linkColour, Behind(*link)) >= 3);
        QStringList unreadable = Unreadable(about);
        unreadable.removeOne(QStringLiteral("lbWww"));
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(u", ")));
    }

    void exportDialogReads()
    {
        TFVintaMain window(clock_, flow_, desktop_->Services());
        TFVintaExpGrid dialog(&window, desktop_->Services());
        QVERIFY2(Unreadable(dialog).isEmpty(), qPrintable(Unreadable(dialog).join(u", ")));
    }

private:
    std::unique_ptr<TRecordingDesktop> desktop_;
    TFixedClock clock_{TCivilDateTime{2024, 2, 10, 9, 30, 0, 0}};
    const TCommandFlow flow_{PolishCurrency(" "), clock_, "/"};
};

QTEST_MAIN(ColourSchemeTest)
#include "ColourSchemeTest.moc"
