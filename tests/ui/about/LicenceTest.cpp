// The licence-terms window: its design, the read-only text on the menu bar's colour, Esc and the
// close button, a window that can be resized, and a fresh window at every opening. ShowLicence
// shows the real window, driven by keys and clicks once it shows modally.
#include "ui/about/VintaLicence.h"

#include "support/FormDriving.h"

#include <QApplication>
#include <QFrame>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextList>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <set>

using namespace vinta;
using namespace vinta::test;

namespace {

struct TLicenceRun {
    int result = -1;
    bool leftOpen = false;
};

// Runs ShowLicence for Owner and Drive in the window's own event loop once it shows; a window
// that Drive leaves open is closed afterwards, and then leftOpen is true.
TLicenceRun RunLicence(QWidget* owner, const std::function<void(TFVintaLicence& form)>& drive)
{
    TLicenceRun run;
    const TModalDrive driving = DriveNextModal<TFVintaLicence>([&](TFVintaLicence& form) {
        QObject::connect(&form, &QDialog::finished, [&run](int result) { run.result = result; });
        drive(form);
    }, -1, [&run] { run.leftOpen = true; });
    ShowLicence(owner);
    return run;
}

} // namespace

class LicenceTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void designedAsAnOrdinaryWindowOfItsOwner();
    void theTextIsALicence();
    void theTextCannotBeChanged();
    void escClosesEnterDoesNot();
    void theCloseButtonCloses();
    void canBeResized();
    void everyOpeningIsFresh();
    void anOwnerClosingTakesTheWindowAlong();
};

void LicenceTest::cleanup()
{
    QCOMPARE(FVintaLicence, nullptr);
}

void LicenceTest::designedAsAnOrdinaryWindowOfItsOwner()
{
    QWidget owner;
    RunLicence(&owner, [&](TFVintaLicence& form) {
        QCOMPARE(FVintaLicence, &form);
        QCOMPARE(form.parentWidget(), &owner);
        QCOMPARE(form.windowTitle(), QStringLiteral("Warunki licencji"));
        const Qt::WindowFlags flags = form.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowMinMaxButtonsHint));
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));

        const auto* bottom = Child<QFrame>(form, "pnBot");
        QCOMPARE(bottom->height(), 41);
        QCOMPARE(bottom->geometry().bottom(), form.rect().bottom());
        QCOMPARE(bottom->width(), form.width());
        const auto* close = Child<QPushButton>(form, "bnClose");
        QCOMPARE(close->parentWidget(), bottom);
        QCOMPARE(close->geometry(), QRect(8, 8, 75, 25));
        QCOMPARE(close->text(), QStringLiteral("&Zamknij"));
        QVERIFY(!close->isDefault());
        QVERIFY(!close->autoDefault());

        // The text fills the rest, on the menu bar's colour.
        const auto* text = Child<QTextBrowser>(form, "cxRichEdit1");
        QCOMPARE(text->geometry(), QRect(0, 0, form.width(), form.height() - 41));
        QCOMPARE(text->viewport()->palette().color(QPalette::Base),
            QApplication::palette("QMenuBar").color(QPalette::Window));
        Press(form, Qt::Key_Escape);
    });
}

void LicenceTest::theTextIsALicence()
{
    RunLicence(nullptr, [&](TFVintaLicence& form) {
        const QTextDocument* document = Child<QTextBrowser>(form, "cxRichEdit1")->document();
        const QString text = document->toPlainText();
        QVERIFY(text.startsWith(QStringLiteral("Warunki licencji programu VINTA")));
        QVERIFY(text.contains(QStringLiteral("Wyłączenie odpowiedzialności")));
        // Six numbered conditions in one list.
        std::set<QTextList*> lists;
        int items = 0;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            if (QTextList* list = block.textList()) {
                lists.insert(list);
                ++items;
            }
        QCOMPARE(lists.size(), 1u);
        QCOMPARE(items, 6);
        QCOMPARE((*lists.begin())->format().style(), QTextListFormat::ListDecimal);
        Press(form, Qt::Key_Escape);
    });
}

void LicenceTest::theTextCannotBeChanged()
{
    RunLicence(nullptr, [&](TFVintaLicence& form) {
        auto* text = Child<QTextBrowser>(form, "cxRichEdit1");
        QVERIFY(text->isReadOnly());
        const QString before = text->toPlainText();
        text->setFocus();
        QTest::keyClicks(text, QStringLiteral("zmiana"));
        QTest::keyClick(text, Qt::Key_Delete);
        QTest::keyClick(text, Qt::Key_Backspace);
        QTest::keyClick(text, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(text->toPlainText(), before);
        Press(form, Qt::Key_Escape);
    });
}

void LicenceTest::escClosesEnterDoesNot()
{
    bool openAfterEnter = false;
    const TLicenceRun run = RunLicence(nullptr, [&](TFVintaLicence& form) {
        Child<QTextBrowser>(form, "cxRichEdit1")->setFocus();
        Press(form, Qt::Key_Return);
        QTest::keyClick(&form, Qt::Key_Return);
        openAfterEnter = form.isVisible();
        Press(form, Qt::Key_Escape);
    });
    QVERIFY(openAfterEnter);
    QVERIFY(!run.leftOpen);
    QCOMPARE(run.result, int{QDialog::Rejected});
}

void LicenceTest::theCloseButtonCloses()
{
    const TLicenceRun run = RunLicence(nullptr, [&](TFVintaLicence& form) {
        QTest::mouseClick(Child<QPushButton>(form, "bnClose"), Qt::LeftButton);
    });
    QVERIFY(!run.leftOpen);
    QCOMPARE(run.result, int{QDialog::Rejected});
}

void LicenceTest::canBeResized()
{
    RunLicence(nullptr, [&](TFVintaLicence& form) {
        QVERIFY(form.minimumSize() != form.maximumSize());
        form.resize(420, 300);
        QCOMPARE(form.size(), QSize(420, 300));
        // The button row keeps its height; the text takes what is left.
        QCOMPARE(Child<QFrame>(form, "pnBot")->height(), 41);
        QCOMPARE(Child<QTextBrowser>(form, "cxRichEdit1")->height(), 300 - 41);
        Press(form, Qt::Key_Escape);
    });
}

void LicenceTest::everyOpeningIsFresh()
{
    QSize designed;
    int scrolled = -1;
    RunLicence(nullptr, [&](TFVintaLicence& form) {
        designed = form.size();
        form.resize(400, 200);
        QScrollBar* bar = Child<QTextBrowser>(form, "cxRichEdit1")->verticalScrollBar();
        bar->setValue(bar->maximum());
        scrolled = bar->value();
        Press(form, Qt::Key_Escape);
    });
    QVERIFY(scrolled > 0);
    RunLicence(nullptr, [&](TFVintaLicence& form) {
        QCOMPARE(form.size(), designed);
        QCOMPARE(Child<QTextBrowser>(form, "cxRichEdit1")->verticalScrollBar()->value(), 0);
        Press(form, Qt::Key_Escape);
    });
}

void LicenceTest::anOwnerClosingTakesTheWindowAlong()
{
    auto* owner = new QWidget;
    const TLicenceRun run = RunLicence(owner, [owner](TFVintaLicence&) { delete owner; });
    QVERIFY(!run.leftOpen);
}

QTEST_MAIN(LicenceTest)
#include "LicenceTest.moc"
