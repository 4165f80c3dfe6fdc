// The about box: its design, its fixed version text, Enter and Esc, and the link to the maker's
// web site with a browser that starts and with one that does not. ShowAbout shows the real box,
// driven by keys and clicks once it shows modally; the desktop handed in records the open
// requests, beeps and boxes.
#include "ui/about/VintaAbout.h"

#include "platform/MessageBoxLayer.h"

#include "support/FormDriving.h"
#include "support/RecordingDesktop.h"

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using namespace vinta;
using namespace vinta::test;

namespace {

constexpr const char* kAddress = "https://www.tarnwick.example";

// Runs ShowAbout and Drive in the box's own event loop once it shows; a box that Drive leaves
// open is closed afterwards, and then LeftOpen is true. Result: the box's result code.
struct TAboutRun {
    int result = -1;
    bool leftOpen = false;
};

TAboutRun RunAbout(TRecordingDesktop& desktop, const std::function<void(TFVintaAbout& form)>& drive)
{
    TAboutRun run;
    const TModalDrive driving = DriveNextModal<TFVintaAbout>([&](TFVintaAbout& form) {
        QObject::connect(&form, &QDialog::finished, [&run](int result) { run.result = result; });
        drive(form);
    }, -1, [&run] { run.leftOpen = true; });
    ShowAbout(desktop.Services());
    return run;
}

} // namespace

class AboutTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void designedAsAFixedDialogWithoutCloseBox();
    void showsTheFixedVersion();
    void placesAndTexts();
    void enterAndEscCloseWithOk_data();
    void enterAndEscCloseWithOk();
    void theLinkOpensTheMakersSite();
    void noBrowserBeepsThenSaysSoAndStaysOpen();
    void theLinkTakesOnlyALeftClick();

private:
    // The browser starts unless a case says otherwise.
    std::unique_ptr<TRecordingDesktop> desktop_;
};

void AboutTest::init()
{
    desktop_ = std::make_unique<TRecordingDesktop>();
}

void AboutTest::cleanup()
{
    QCOMPARE(FVintaAbout, nullptr);
}

void AboutTest::designedAsAFixedDialogWithoutCloseBox()
{
    QString caption;
    QSize size, minimum, maximum;
    Qt::WindowFlags flags;
    TFVintaAbout* held = nullptr;
    TFVintaAbout* shown = nullptr;
    QWidget* parent = reinterpret_cast<QWidget*>(1);
    RunAbout(*desktop_, [&](TFVintaAbout& form) {
        caption = form.windowTitle();
        size = form.size();
        minimum = form.minimumSize();
        maximum = form.maximumSize();
        flags = form.windowFlags();
        held = FVintaAbout;
        shown = &form;
        parent = form.parentWidget();
        Press(form, Qt::Key_Return);
    });
    QCOMPARE(caption, QStringLiteral("VINTA - informacje..."));
    QCOMPARE(size, QSize(489, 282));
    QCOMPARE(minimum, size);
    QCOMPARE(maximum, size);
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinMaxButtonsHint));
    QVERIFY(flags.testFlag(Qt::WindowTitleHint));
    QCOMPARE(held, shown);
    QCOMPARE(parent, nullptr); // the application's, not a window's
}

void AboutTest::showsTheFixedVersion()
{
    QString version;
    RunAbout(*desktop_, [&](TFVintaAbout& form) {
        version = Child<QLabel>(form, "labVersion")->text();
        Press(form, Qt::Key_Return);
    });
    QCOMPARE(version, QStringLiteral("Wersja: 1.00.1"));
}

void AboutTest::placesAndTexts()
{
    RunAbout(*desktop_, [&](TFVintaAbout& form) {
        const auto* image = Child<QLabel>(form, "cxImage");
        QCOMPARE(image->geometry(), QRect(0, 0, 138, 282));
        QCOMPARE(image->pixmap().size(), QSize(138, 282));

        const auto* product = Child<QLabel>(form, "Label3");
        QCOMPARE(product->text(), QStringLiteral("VINTA"));
        QCOMPARE(product->pos(), QPoint(152, 8));
        QCOMPARE(product->font().pixelSize(), 19);
        QVERIFY(product->font().bold());
        const QString family = QFontInfo(product->font()).family();
        QVERIFY2(family == QStringLiteral("Arial") || family == QStringLiteral("Liberation Sans"), qPrintable(family));

        const auto* maker = Child<QLabel>(form, "Label4");
        QCOMPARE(maker->pos(), QPoint(152, 32));
        QCOMPARE(maker->width(), 196);
        QVERIFY(maker->wordWrap());
        QVERIFY(maker->font().bold());
        QVERIFY(!maker->text().isEmpty());
        // The maker's name stays above the link.
        QVERIFY(maker->geometry().bottom() < 72);

        const auto* link = Child<QLabel>(form, "lbWww");
        QCOMPARE(link->pos(), QPoint(152, 72));
        QCOMPARE(link->text(), QString::fromLatin1(kAddress));
        QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);

        const auto* author = Child<QLabel>(form, "Label1");
        QCOMPARE(author->pos(), QPoint(152, 96));
        QVERIFY(author->alignment().testFlag(Qt::AlignRight));
        QVERIFY(!author->text().isEmpty());

        QCOMPARE(Child<QLabel>(form, "labVersion")->pos(), QPoint(154, 115));

        const auto* warning = Child<QLabel>(form, "Label2");
        QCOMPARE(warning->geometry(), QRect(152, 144, 323, 73));
        QVERIFY(warning->wordWrap());
        // The whole paragraph fits its fixed box.
        QVERIFY(warning->heightForWidth(323) <= 73);

        const auto* ok = Child<QPushButton>(form, "btnOk");
        QCOMPARE(ok->geometry(), QRect(392, 248, 90, 25));
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QVERIFY(ok->isDefault());
        Press(form, Qt::Key_Return);
    });
}

void AboutTest::enterAndEscCloseWithOk_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int{Qt::Key_Return};
    QTest::newRow("Esc") << int{Qt::Key_Escape};
}

void AboutTest::enterAndEscCloseWithOk()
{
    QFETCH(int, key);
    const TAboutRun run = RunAbout(*desktop_, [&](TFVintaAbout& form) { Press(form, static_cast<Qt::Key>(key)); });
    QVERIFY(!run.leftOpen);
    QCOMPARE(run.result, int{QDialog::Accepted});
}

void AboutTest::theLinkOpensTheMakersSite()
{
    const TAboutRun run = RunAbout(*desktop_, [&](TFVintaAbout& form) {
        QTest::mouseClick(Child<QLabel>(form, "lbWww"), Qt::LeftButton);
    });
    QCOMPARE(desktop_->Opened, QStringList{QString::fromLatin1(kAddress)});
    QVERIFY(desktop_->Beeps.empty());
    QVERIFY(desktop_->Boxes.empty());
    QVERIFY(run.leftOpen);
}

void AboutTest::noBrowserBeepsThenSaysSoAndStaysOpen()
{
    desktop_->OpenFailure = QStringLiteral("xdg-open: No such file or directory");
    // Each click shows the real error box; the user closes it with OK.
    QStringList shown;
    const auto clickTheLink = [&shown](TFVintaAbout& form) {
        const TModalDrive driving = DriveNextModal<QDialog>([&shown](QDialog& box) {
            shown << box.windowTitle() + QStringLiteral("|") + Child<QLabel>(box, "Text")->text();
            Press(box, Qt::Key_Return);
        });
        QTest::mouseClick(Child<QLabel>(form, "lbWww"), Qt::LeftButton);
    };
    bool openAfterBox = false;
    const TAboutRun run = RunAbout(*desktop_, [&](TFVintaAbout& form) {
        clickTheLink(form);
        openAfterBox = form.isVisible();
        // The link can be clicked again.
        clickTheLink(form);
        Press(form, Qt::Key_Return);
    });
    const QString open = QStringLiteral("open ") + QString::fromLatin1(kAddress);
    const QString text = QStringLiteral("Nie można uruchomić domyślnej przeglądarki internetowej");
    const QString box = QStringLiteral("box Błąd|") + text;
    QCOMPARE(desktop_->Events, (QStringList{open, "beep 0", box, open, "beep 0", box}));
    QCOMPARE(shown, (QStringList{QStringLiteral("Błąd|") + text, QStringLiteral("Błąd|") + text}));
    const TMsgBoxParams& params = desktop_->Boxes.back();
    QCOMPARE(params.Text, text);
    QCOMPARE(params.Caption, QStringLiteral("Błąd"));
    QCOMPARE(params.Style, MB_TOPMOST | MB_ICONHAND | MB_OK);
    QCOMPARE(params.ContextHelpId, 0u);
    QVERIFY(openAfterBox);
    QVERIFY(!run.leftOpen);
    QCOMPARE(run.result, int{QDialog::Accepted});
}

void AboutTest::theLinkTakesOnlyALeftClick()
{
    RunAbout(*desktop_, [&](TFVintaAbout& form) {
        auto* link = Child<QLabel>(form, "lbWww");
        QTest::mouseClick(link, Qt::RightButton);
        // Pressed on the link, released beside it: no click.
        QTest::mousePress(link, Qt::LeftButton, {}, QPoint(2, 2));
        QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(link->width() + 20, 2));
        Press(form, Qt::Key_Escape);
    });
    QVERIFY(desktop_->Opened.isEmpty());
}

QTEST_MAIN(AboutTest)
#include "AboutTest.moc"
