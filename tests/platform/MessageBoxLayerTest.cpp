// The box that stands for the platform's: its buttons and their Polish labels, the default
// button, Esc and the close box, its icon, title and window settings, the text, and an owner
// that goes away while the box is open. Every box here is a real one, driven by keys and clicks
// once it shows modally.
#include "platform/MessageBoxLayer.h"

#include "support/FormDriving.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <functional>

using namespace vinta;
using namespace vinta::test;

namespace {

// What RunBox answers when the driving left the box open; the box is closed with it.
constexpr int kLeftOpen = -100;

TMsgBoxParams Params(std::uint32_t style, const QString& text = QStringLiteral("Treść komunikatu"))
{
    TMsgBoxParams params;
    params.Text = text;
    params.Caption = QStringLiteral("Tytuł");
    params.Style = style;
    params.LanguageId = LANG_POLISH_DEFAULT;
    return params;
}

// Shows a real box and runs Drive in the box's own event loop once the box is shown.
int RunBox(const TMsgBoxParams& params, const std::function<void(QDialog& box)>& drive)
{
    const TModalDrive driving = DriveNextModal<QDialog>(drive, kLeftOpen);
    return TQtMessageBoxes().MessageBoxIndirect(params);
}

// Counts the dialogs that show while it lives.
class TShownDialogs : public QObject {
public:
    TShownDialogs() { qApp->installEventFilter(this); }
    ~TShownDialogs() override { qApp->removeEventFilter(this); }
    int Count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<QDialog*>(watched) != nullptr)
            ++Count;
        return false;
    }
};

// The box's buttons as the user sees them, left to right.
QList<QPushButton*> Buttons(const QDialog& box)
{
    QList<QPushButton*> buttons = box.findChildren<QPushButton*>();
    std::sort(buttons.begin(), buttons.end(),
        [](const QPushButton* a, const QPushButton* b) { return a->geometry().x() < b->geometry().x(); });
    return buttons;
}

QStringList Labels(const QDialog& box)
{
    QStringList labels;
    for (const QPushButton* button : Buttons(box))
        labels << button->text();
    return labels;
}

QPushButton* ButtonNamed(const QDialog& box, const QString& label)
{
    for (QPushButton* button : Buttons(box))
        if (button->text() == label)
            return button;
    return nullptr;
}

} // namespace

class MessageBoxLayerTest : public QObject {
    Q_OBJECT

private slots:
    void setsShowTheirButtonsAndEnterPressesTheDefault_data();
    void setsShowTheirButtonsAndEnterPressesTheDefault();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();
    void readByNameOnTheAccessibilityBus();
    void eachButtonAnswersItsIdentifier_data();
    void eachButtonAnswersItsIdentifier();
    void escapeAndCloseBoxAnswerLikeThePlatform_data();
    void escapeAndCloseBoxAnswerLikeThePlatform();
    void helpCallsBackAndStaysOpen();
    void titleIconAndWindowSettings();
    void noIconNoTopmost();
    void lineBreaksAndLongText();
    void otherLanguagesGetEnglishLabels();
    void unknownButtonSetShowsNothing();
    void anOwnerClosingTakesTheBoxAlong();
};

void MessageBoxLayerTest::setsShowTheirButtonsAndEnterPressesTheDefault_data()
{
    QTest::addColumn<uint>("style");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<int>("defaultIndex");
    QTest::addColumn<int>("enterAnswer");

    QTest::newRow("OK") << uint{MB_OK} << QStringList{"OK"} << 0 << IDOK;
    QTest::newRow("OK, Cancel; second") << uint{MB_OKCANCEL | MB_DEFBUTTON2} << QStringList{"OK", "Anuluj"} << 1
                                        << IDCANCEL;
    QTest::newRow("Abort, Retry, Ignore; third")
        << uint{MB_ABORTRETRYIGNORE | MB_DEFBUTTON3} << QStringList{"Przerwij", "Ponów próbę", "Ignoruj"} << 2
        << IDIGNORE;
    QTest::newRow("Yes, No, Cancel; second")
        << uint{MB_YESNOCANCEL | MB_DEFBUTTON2} << QStringList{"Tak", "Nie", "Anuluj"} << 1 << IDNO;
    QTest::newRow("Yes, No; first") << uint{MB_YESNO} << QStringList{"Tak", "Nie"} << 0 << IDYES;
    QTest::newRow("Retry, Cancel, Help; first")
        << uint{MB_RETRYCANCEL | MB_HELP} << QStringList{"Ponów próbę", "Anuluj", "Pomoc"} << 0 << IDRETRY;
    QTest::newRow("a position beyond the last button: the first")
        << uint{MB_OKCANCEL | MB_DEFBUTTON4} << QStringList{"OK", "Anuluj"} << 0 << IDOK;
}

void MessageBoxLayerTest::setsShowTheirButtonsAndEnterPressesTheDefault()
{
    QFETCH(uint, style);
    QFETCH(QStringList, labels);
    QFETCH(int, defaultIndex);
    QFETCH(int, enterAnswer);

    QStringList shown;
    QList<bool> defaults;
    const int answer = RunBox(Params(style), [&](QDialog& box) {
        shown = Labels(box);
        for (const QPushButton* button : Buttons(box))
            defaults << button->isDefault();
        Press(box, Qt::Key_Return);
    });
    QCOMPARE(shown, labels);
    QList<bool> expected(labels.size(), false);
    expected[defaultIndex] = true;
    QCOMPARE(defaults, expected);
    QCOMPARE(answer, enterAnswer);
}

void MessageBoxLayerTest::enterPressesTheFocusedButton_data()
{
    AddEnterKeyRows();
}

// Tab moves the focus to the next button, and Enter presses that one, not the default.
void MessageBoxLayerTest::enterPressesTheFocusedButton()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QString focused;
    const int answer = RunBox(Params(MB_YESNOCANCEL), [&](QDialog& box) {
        Press(box, Qt::Key_Tab);
        auto* button = qobject_cast<QPushButton*>(box.focusWidget());
        QVERIFY(button);
        focused = button->text();
        QTest::keyClick(button, Qt::Key(key), modifiers);
    });
    QCOMPARE(focused, QStringLiteral("Nie"));
    QCOMPARE(answer, IDNO);
}

// A screen reader announces the box by its title with its message, and reads the message and
// each button by name.
void MessageBoxLayerTest::readByNameOnTheAccessibilityBus()
{
    QString name;
    QString description;
    QStringList children;
    RunBox(Params(MB_YESNO | MB_ICONQUESTION, QStringLiteral("Pierwszy wiersz\r\ndrugi")), [&](QDialog& box) {
        const QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(&box);
        name = iface->text(QAccessible::Name);
        description = iface->text(QAccessible::Description);
        for (int i = 0; i < iface->childCount(); ++i) {
            if (iface->child(i)->role() != QAccessible::Graphic)
                children << iface->child(i)->text(QAccessible::Name);
        }
        Press(box, Qt::Key_Return);
    });
    QCOMPARE(name, QStringLiteral("Tytuł"));
    QCOMPARE(description, QStringLiteral("Pierwszy wiersz\ndrugi"));
    QCOMPARE(children, QStringList({"Pierwszy wiersz\ndrugi", "Tak", "Nie"}));
}

void MessageBoxLayerTest::eachButtonAnswersItsIdentifier_data()
{
    QTest::addColumn<uint>("style");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("answer");
    QTest::newRow("OK") << uint{MB_OKCANCEL} << "OK" << IDOK;
    QTest::newRow("Cancel") << uint{MB_OKCANCEL} << "Anuluj" << IDCANCEL;
    QTest::newRow("Abort") << uint{MB_ABORTRETRYIGNORE} << "Przerwij" << IDABORT;
    QTest::newRow("Retry") << uint{MB_ABORTRETRYIGNORE} << "Ponów próbę" << IDRETRY;
    QTest::newRow("Ignore") << uint{MB_ABORTRETRYIGNORE} << "Ignoruj" << IDIGNORE;
    QTest::newRow("Yes") << uint{MB_YESNOCANCEL} << "Tak" << IDYES;
    QTest::newRow("No") << uint{MB_YESNO} << "Nie" << IDNO;
}

void MessageBoxLayerTest::eachButtonAnswersItsIdentifier()
{
    QFETCH(uint, style);
    QFETCH(QString, label);
    QFETCH(int, answer);
    const int got = RunBox(Params(style), [&](QDialog& box) {
        QPushButton* button = ButtonNamed(box, label);
        QVERIFY(button != nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
    });
    QCOMPARE(got, answer);
}

void MessageBoxLayerTest::escapeAndCloseBoxAnswerLikeThePlatform_data()
{
    QTest::addColumn<uint>("style");
    QTest::addColumn<bool>("byCloseBox");
    QTest::addColumn<int>("answer"); // kLeftOpen: the box does not close

    for (const bool byCloseBox : {false, true}) {
        const char* how = byCloseBox ? "close box" : "Esc";
        QTest::addRow("%s: lone OK answers OK", how) << uint{MB_OK} << byCloseBox << IDOK;
        QTest::addRow("%s: OK with Help answers OK", how) << uint{MB_OK | MB_HELP} << byCloseBox << IDOK;
        QTest::addRow("%s: OK, Cancel answers Cancel", how) << uint{MB_OKCANCEL} << byCloseBox << IDCANCEL;
        QTest::addRow("%s: Yes, No, Cancel answers Cancel", how) << uint{MB_YESNOCANCEL} << byCloseBox << IDCANCEL;
        QTest::addRow("%s: Retry, Cancel answers Cancel", how) << uint{MB_RETRYCANCEL} << byCloseBox << IDCANCEL;
        QTest::addRow("%s: Yes, No stays open", how) << uint{MB_YESNO} << byCloseBox << kLeftOpen;
        QTest::addRow("%s: Abort, Retry, Ignore stays open", how)
            << uint{MB_ABORTRETRYIGNORE} << byCloseBox << kLeftOpen;
    }
}

void MessageBoxLayerTest::escapeAndCloseBoxAnswerLikeThePlatform()
{
    QFETCH(uint, style);
    QFETCH(bool, byCloseBox);
    QFETCH(int, answer);
    bool hasCloseBox = false;
    const int got = RunBox(Params(style), [&](QDialog& box) {
        hasCloseBox = box.windowFlags().testFlag(Qt::WindowCloseButtonHint);
        if (byCloseBox)
            box.close();
        else
            Press(box, Qt::Key_Escape);
    });
    QCOMPARE(got, answer);
    // Where the close box would do nothing, there is none.
    QCOMPARE(hasCloseBox, answer != kLeftOpen);
}

void MessageBoxLayerTest::helpCallsBackAndStaysOpen()
{
    std::vector<std::uint32_t> contexts;
    TMsgBoxParams params = Params(MB_YESNO | MB_HELP | MB_DEFBUTTON3);
    params.ContextHelpId = 1001;
    params.Callback = [&contexts](const THelpInfo& info) { contexts.push_back(info.ContextId); };
    bool openAfterHelp = false;
    const int got = RunBox(params, [&](QDialog& box) {
        QTest::mouseClick(ButtonNamed(box, QStringLiteral("Pomoc")), Qt::LeftButton);
        Press(box, Qt::Key_Return); // Help is the default
        openAfterHelp = box.isVisible();
        QTest::mouseClick(ButtonNamed(box, QStringLiteral("Tak")), Qt::LeftButton);
    });
    QVERIFY(openAfterHelp);
    QCOMPARE(contexts, (std::vector<std::uint32_t>{1001, 1001}));
    QCOMPARE(got, IDYES);
}

void MessageBoxLayerTest::titleIconAndWindowSettings()
{
    QWidget owner;
    owner.show();
    TMsgBoxParams params = Params(MB_TOPMOST | MB_ICONHAND | MB_OK);
    params.Owner = &owner;
    params.Caption = QStringLiteral("Błąd");
    QString title;
    bool onTop = false;
    bool hasIcon = false;
    Qt::WindowModality modality = Qt::NonModal;
    QWidget* parent = nullptr;
    RunBox(params, [&](QDialog& box) {
        title = box.windowTitle();
        onTop = box.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        const auto* icon = box.findChild<QLabel*>(QStringLiteral("Icon"));
        hasIcon = icon != nullptr && !icon->pixmap().isNull();
        modality = box.windowModality();
        parent = box.parentWidget();
        Press(box, Qt::Key_Return);
    });
    QCOMPARE(title, QStringLiteral("Błąd"));
    QVERIFY(onTop);
    QVERIFY(hasIcon);
    QCOMPARE(modality, Qt::ApplicationModal);
    QCOMPARE(parent, &owner);
}

void MessageBoxLayerTest::noIconNoTopmost()
{
    bool onTop = true;
    bool hasIcon = true;
    RunBox(Params(MB_OK), [&](QDialog& box) {
        onTop = box.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        hasIcon = box.findChild<QLabel*>(QStringLiteral("Icon")) != nullptr;
        Press(box, Qt::Key_Return);
    });
    QVERIFY(!onTop);
    QVERIFY(!hasIcon);
}

void MessageBoxLayerTest::lineBreaksAndLongText()
{
    QString shown;
    bool wraps = true;
    RunBox(Params(MB_OK, QStringLiteral("Niepowodzenie eksportu danych do pliku <a.xls>\r\nAccess denied")),
        [&](QDialog& box) {
            const auto* text = box.findChild<QLabel*>(QStringLiteral("Text"));
            shown = text->text();
            wraps = text->wordWrap();
            Press(box, Qt::Key_Return);
        });
    QCOMPARE(shown, QStringLiteral("Niepowodzenie eksportu danych do pliku <a.xls>\nAccess denied"));
    QVERIFY(!wraps);

    // One long line wraps inside a box narrower than the screen.
    const QString longLine = QStringLiteral("Niepowodzenie uruchomienia zewnętrznej aplikacji. ").repeated(12);
    int boxWidth = 0;
    RunBox(Params(MB_OK, longLine), [&](QDialog& box) {
        wraps = box.findChild<QLabel*>(QStringLiteral("Text"))->wordWrap();
        boxWidth = box.width();
        Press(box, Qt::Key_Return);
    });
    QVERIFY(wraps);
    QVERIFY(boxWidth < QFontMetrics(QApplication::font()).horizontalAdvance(longLine));
}

void MessageBoxLayerTest::otherLanguagesGetEnglishLabels()
{
    TMsgBoxParams params = Params(MB_YESNOCANCEL | MB_HELP);
    params.LanguageId = 0x0409;
    QStringList shown;
    RunBox(params, [&](QDialog& box) {
        shown = Labels(box);
        Press(box, Qt::Key_Escape);
    });
    QCOMPARE(shown, (QStringList{"Yes", "No", "Cancel", "Help"}));
}

void MessageBoxLayerTest::unknownButtonSetShowsNothing()
{
    const TShownDialogs shown;
    QCOMPARE(TQtMessageBoxes().MessageBoxIndirect(Params(0x6)), 0);
    QCOMPARE(shown.Count, 0);
}

void MessageBoxLayerTest::anOwnerClosingTakesTheBoxAlong()
{
    auto* owner = new QWidget;
    owner->show();
    TMsgBoxParams params = Params(MB_YESNO);
    params.Owner = owner;
    const int got = RunBox(params, [owner](QDialog&) { delete owner; });
    QCOMPARE(got, 0);
}

QTEST_MAIN(MessageBoxLayerTest)
#include "MessageBoxLayerTest.moc"
