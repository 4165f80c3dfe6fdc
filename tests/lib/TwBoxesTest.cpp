// The message-box unit: what it asks of the desktop's box and sounds for each kind, button set,
// default button and help topic; the answer it makes of the box's; the cursor around the box;
// the help topic on its way to the application's help; and a real box answering the user.
#include "lib/TwBoxes.h"

#include "base/Failure.h"
#include "platform/Application.h"
#include "platform/HtmlHelp.h"
#include "platform/MessageBoxLayer.h"

#include "support/FormDriving.h"
#include "support/RecordingDesktop.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

using namespace vinta;
using namespace vinta::test;

class TwBoxesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void eachBoxAsksForItsLook_data();
    void eachBoxAsksForItsLook();
    void theRecordCarriesTheRest();
    void theBoxIsOwnedByTheActiveWindow();
    void errorBoxIsAPlainError();
    void theAnswerBecomesAButton_data();
    void theAnswerBecomesAButton();
    void tableNamesEachButtonsPlaceInItsSet();
    void busyCursorIsHiddenWhileTheBoxIsOpen();
    void cursorComesBackWhenTheBoxFails();
    void withoutABusyCursorNoneIsSet();
    void valuesOutOfRangeStopBeforeAnything_data();
    void valuesOutOfRangeStopBeforeAnything();
    void helpGoesToTheApplication();
    void aRealBoxAnswersTheButtonPressed();
    void aRealBoxKeepsItsHelpButtonOpen();

private:
    // What the unit asked of the desktop, in order: the beeps and the boxes (answered with
    // answer_ unless a case shows real boxes).
    std::unique_ptr<TRecordingDesktop> desktop_;
    int answer_ = IDOK;
};

void TwBoxesTest::init()
{
    desktop_ = std::make_unique<TRecordingDesktop>();
    answer_ = IDOK;
    desktop_->AnswerBox = [this](const TMsgBoxParams&) { return answer_; };
    SetApplicationTitle(QStringLiteral("VINTA-Tarnwick"));
}

void TwBoxesTest::cleanup()
{
    SetApplicationHelpFile(QString());
    while (QGuiApplication::overrideCursor() != nullptr)
        QGuiApplication::restoreOverrideCursor();
}

void TwBoxesTest::eachBoxAsksForItsLook_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("help");
    QTest::addColumn<bool>("beep");
    QTest::addColumn<uint>("style");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("sound"); // -1: none

    // Style: 0x40000 on top, icon 0xF0, 0x4000 help, 0xF00 default position - 1, 0xF button set.
    QTest::newRow("warning: exclamation icon, asterisk sound")
        << int{bkWarning} << int{bsOk} << int{bbOk} << 0 << true << 0x40030u << "Ostrzeżenie" << 0x40;
    QTest::newRow("error: stop sign, hand sound")
        << int{bkError} << int{bsOk} << int{bbOk} << 0 << true << 0x40010u << "Błąd" << 0x10;
    QTest::newRow("information: information sign, default beep")
        << int{bkInformation} << int{bsOkCancel} << int{bbCancel} << 0 << true << 0x40141u << "Informacja" << 0;
    QTest::newRow("confirmation: question mark, exclamation sound")
        << int{bkConfirmation} << int{bsYesNo} << int{bbNo} << 0 << true << 0x40124u << "Potwierdzenie" << 0x30;
    QTest::newRow("kind 9: application title, no icon, default beep")
        << 9 << int{bsOk} << int{bbOk} << 0 << true << 0x40000u << "VINTA-Tarnwick" << 0;
    QTest::newRow("kind 255 is custom too")
        << 255 << int{bsRetryCancel} << int{bbRetry} << 0 << false << 0x40005u << "VINTA-Tarnwick" << -1;
    QTest::newRow("yes/no/cancel, default No: second")
        << int{bkConfirmation} << int{bsYesNoCancel} << int{bbNo} << 0 << false << 0x40123u << "Potwierdzenie" << -1;
    QTest::newRow("yes/no/cancel, default Cancel: third")
        << int{bkConfirmation} << int{bsYesNoCancel} << int{bbCancel} << 0 << false << 0x40223u << "Potwierdzenie" << -1;
    QTest::newRow("yes/no/cancel, default OK (absent): first")
        << int{bkConfirmation} << int{bsYesNoCancel} << int{bbOk} << 0 << false << 0x40023u << "Potwierdzenie" << -1;
    QTest::newRow("OK, default Yes (absent): OK")
        << int{bkInformation} << int{bsOk} << int{bbYes} << 0 << false << 0x40040u << "Informacja" << -1;
    QTest::newRow("abort/retry/ignore, default Ignore: third")
        << int{bkWarning} << int{bsAbortRetryIgnore} << int{bbIgnore} << 0 << false << 0x40232u << "Ostrzeżenie" << -1;
    QTest::newRow("help topic adds Help; default Help: third of retry/cancel")
        << int{bkError} << int{bsRetryCancel} << int{bbHelp} << 1001 << false << 0x44215u << "Błąd" << -1;
    QTest::newRow("no help topic, no Help; the default position stays third")
        << int{bkError} << int{bsRetryCancel} << int{bbHelp} << 0 << false << 0x40215u << "Błąd" << -1;
    QTest::newRow("yes/no/cancel with help, default Help: fourth")
        << int{bkConfirmation} << int{bsYesNoCancel} << int{bbHelp} << 7 << false << 0x44323u << "Potwierdzenie" << -1;
}

void TwBoxesTest::eachBoxAsksForItsLook()
{
    QFETCH(int, kind);
    QFETCH(int, buttons);
    QFETCH(int, defaultButton);
    QFETCH(int, help);
    QFETCH(bool, beep);
    QFETCH(uint, style);
    QFETCH(QString, title);
    QFETCH(int, sound);

    ShowMessageBox(desktop_->Services(), QStringLiteral("Treść"), static_cast<TBoxKind>(kind),
        static_cast<TBoxButtons>(buttons), static_cast<TBoxButton>(defaultButton), help, beep);

    // The sound, if any, comes just before the box.
    const QStringList& events = desktop_->Events;
    QCOMPARE(events.size(), sound < 0 ? 1 : 2);
    if (sound >= 0) {
        QCOMPARE(events[0], QStringLiteral("beep %1").arg(sound));
        QCOMPARE(desktop_->Beeps, std::vector<std::uint32_t>{static_cast<std::uint32_t>(sound)});
    }
    QVERIFY(events.back().startsWith(QStringLiteral("box ")));
    QCOMPARE(desktop_->Boxes.size(), 1u);
    const TMsgBoxParams& box = desktop_->Boxes.back();
    QCOMPARE(box.Style, style);
    QCOMPARE(box.Caption, title);
    QCOMPARE(box.ContextHelpId, static_cast<std::uint32_t>(help));
}

void TwBoxesTest::theRecordCarriesTheRest()
{
    const QString text = QStringLiteral("Niepowodzenie eksportu danych do pliku <a.xls>\r\nAccess denied");
    ShowMessageBox(desktop_->Services(), text, bkWarning, bsYesNo, bbYes, 1002, false);
    QCOMPARE(desktop_->Events.size(), 1);
    QCOMPARE(desktop_->Boxes.size(), 1u);
    const TMsgBoxParams& box = desktop_->Boxes[0];
    QCOMPARE(box.Size, static_cast<std::uint32_t>(sizeof(TMsgBoxParams)));
    QCOMPARE(box.Text, text);
    QCOMPARE(box.Instance, QCoreApplication::instance());
    QVERIFY(box.IconName.isEmpty());
    QCOMPARE(box.LanguageId, 0x0415u);
    QCOMPARE(box.Owner, nullptr); // no window is active
    // The box's help callback is BoxHelpCallback over the same desktop.
    QVERIFY(box.Callback);
    SetApplicationHelpFile(QStringLiteral("Vinta.chm"));
    THelpInfo info;
    info.ContextId = 1002;
    box.Callback(info);
    BoxHelpCallback(desktop_->Services(), info);
    QCOMPARE(desktop_->HelpCalls.size(), 2u);
    for (const THelpCall& call : desktop_->HelpCalls)
        QCOMPARE(QStringLiteral("%1 %2 %3").arg(call.Command).arg(call.File).arg(call.Data),
            QStringLiteral("%1 Vinta.chm 1002").arg(HH_HELP_CONTEXT));
}

void TwBoxesTest::theBoxIsOwnedByTheActiveWindow()
{
    QWidget window;
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    ShowMessageBox(desktop_->Services(), QStringLiteral("Treść"), bkInformation, bsOk, bbOk, 0, false);
    QCOMPARE(desktop_->Boxes.back().Owner, &window);
}

void TwBoxesTest::errorBoxIsAPlainError()
{
    ShowErrorBox(desktop_->Services(), QStringLiteral("Brak nazwy pliku wyjściowego"), 0);
    QCOMPARE(desktop_->Events.size(), 1); // no sound
    QVERIFY(desktop_->Beeps.empty());
    const TMsgBoxParams& box = desktop_->Boxes.at(0);
    QCOMPARE(box.Caption, QStringLiteral("Błąd"));
    QCOMPARE(box.Style, 0x40010u); // stop sign, one OK button, on top
    QCOMPARE(box.Text, QStringLiteral("Brak nazwy pliku wyjściowego"));
}

void TwBoxesTest::theAnswerBecomesAButton_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("button");
    QTest::newRow("no box") << 0 << int{bbOk};
    QTest::newRow("OK") << 1 << int{bbOk};
    QTest::newRow("Cancel") << 2 << int{bbCancel};
    QTest::newRow("Abort") << 3 << int{bbAbort};
    QTest::newRow("Retry") << 4 << int{bbRetry};
    QTest::newRow("Ignore") << 5 << int{bbIgnore};
    QTest::newRow("Yes") << 6 << int{bbYes};
    QTest::newRow("No") << 7 << int{bbNo};
    QTest::newRow("Close") << 8 << int{bbClose};
    QTest::newRow("Help") << 9 << int{bbHelp};
    QTest::newRow("beyond Help") << 10 << int{bbOk};
    QTest::newRow("negative") << -1 << int{bbOk};
}

void TwBoxesTest::theAnswerBecomesAButton()
{
    QFETCH(int, answer);
    QFETCH(int, button);
    answer_ = answer;
    QCOMPARE(int{ShowMessageBox(desktop_->Services(), QStringLiteral("?"), bkConfirmation, bsYesNoCancel, bbYes, 0, false)},
        button);
}

// Each set's buttons, left to right, with Help after them: the table gives each button's place,
// and the first button's for one the set lacks.
void TwBoxesTest::tableNamesEachButtonsPlaceInItsSet()
{
    const std::vector<std::vector<TBoxButton>> sets = {
        {bbOk}, {bbOk, bbCancel}, {bbYes, bbNo}, {bbYes, bbNo, bbCancel}, {bbRetry, bbCancel}, {bbAbort, bbRetry, bbIgnore}};
    QCOMPARE(DefaultButtonTable.size(), sets.size());
    for (std::size_t set = 0; set < sets.size(); ++set) {
        std::vector<TBoxButton> shown = sets[set];
        shown.push_back(bbHelp);
        for (int button = bbOk; button <= bbHelp; ++button) {
            const auto found = std::find(shown.begin(), shown.end(), static_cast<TBoxButton>(button));
            const int place = found == shown.end() ? 1 : static_cast<int>(found - shown.begin()) + 1;
            QCOMPARE(int{DefaultButtonTable[set][static_cast<std::size_t>(button)]}, place);
        }
    }
}

void TwBoxesTest::busyCursorIsHiddenWhileTheBoxIsOpen()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    std::optional<Qt::CursorShape> during;
    desktop_->AnswerBox = [&](const TMsgBoxParams&) {
        during = QGuiApplication::overrideCursor()->shape();
        return IDOK;
    };
    ShowMessageBox(desktop_->Services(), QStringLiteral("Treść"), bkInformation, bsOk, bbOk, 0, false);
    QCOMPARE(during, std::optional(Qt::ArrowCursor));
    QVERIFY(QGuiApplication::overrideCursor() != nullptr);
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Nothing is left behind on the cursor stack.
    QGuiApplication::restoreOverrideCursor();
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void TwBoxesTest::cursorComesBackWhenTheBoxFails()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    desktop_->AnswerBox = [](const TMsgBoxParams&) -> int { throw std::runtime_error("box failed"); };
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
        ShowMessageBox(desktop_->Services(), QStringLiteral("Treść"), bkInformation, bsOk, bbOk, 0, false));
    QVERIFY(QGuiApplication::overrideCursor() != nullptr);
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QGuiApplication::restoreOverrideCursor();
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void TwBoxesTest::withoutABusyCursorNoneIsSet()
{
    bool overridden = true;
    desktop_->AnswerBox = [&](const TMsgBoxParams&) {
        overridden = QGuiApplication::overrideCursor() != nullptr;
        return IDOK;
    };
    ShowMessageBox(desktop_->Services(), QStringLiteral("Treść"), bkInformation, bsOk, bbOk, 0, false);
    QVERIFY(!overridden);
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void TwBoxesTest::valuesOutOfRangeStopBeforeAnything_data()
{
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("help");
    QTest::newRow("negative help topic") << int{bsOk} << int{bbOk} << -1;
    QTest::newRow("lowest help topic") << int{bsOk} << int{bbOk} << int{INT32_MIN};
    QTest::newRow("button set beyond the table") << 6 << int{bbOk} << 0;
    QTest::newRow("default button beyond the table") << int{bsOk} << 9 << 0;
}

void TwBoxesTest::valuesOutOfRangeStopBeforeAnything()
{
    QFETCH(int, buttons);
    QFETCH(int, defaultButton);
    QFETCH(int, help);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        ShowMessageBox(desktop_->Services(), QStringLiteral("Treść"), bkError, static_cast<TBoxButtons>(buttons),
            static_cast<TBoxButton>(defaultButton), help, true);
        QFAIL("no failure");
    } catch (const ERangeError& failure) {
        QCOMPARE(QString::fromUtf8(failure.what()), QStringLiteral("Range check error"));
    }
    QVERIFY(desktop_->Events.isEmpty()); // neither a sound nor a box
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
}

// The application's context-help request shows the topic of the application's help file.
void TwBoxesTest::helpGoesToTheApplication()
{
    SetApplicationHelpFile(QStringLiteral("Vinta.chm"));
    desktop_->AnswerBox = [](const TMsgBoxParams& params) {
        THelpInfo info;
        info.ContextId = params.ContextHelpId;
        params.Callback(info);
        return IDCANCEL;
    };
    QCOMPARE(ShowMessageBox(desktop_->Services(), QStringLiteral("?"), bkConfirmation, bsOkCancel, bbOk, 1001, false),
        bbCancel);
    QCOMPARE(desktop_->HelpCalls.size(), 1u);
    QCOMPARE(desktop_->HelpCalls[0].Command, HH_HELP_CONTEXT);
    QCOMPARE(desktop_->HelpCalls[0].File, QStringLiteral("Vinta.chm"));
    QCOMPARE(desktop_->HelpCalls[0].Data, std::uintptr_t(1001));
    // Without a help file of the application's, as the program starts, help does nothing.
    SetApplicationHelpFile(QString());
    THelpInfo info;
    info.ContextId = 1002;
    BoxHelpCallback(desktop_->Services(), info);
    QCOMPARE(desktop_->HelpCalls.size(), 1u);
}

// The user presses No in a real yes/no box.
void TwBoxesTest::aRealBoxAnswersTheButtonPressed()
{
    desktop_->AnswerBox = nullptr;
    QString caption;
    const TModalDrive driving = DriveNextModal<QDialog>([&caption](QDialog& box) {
        caption = box.windowTitle();
        for (QPushButton* button : box.findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Nie"))
                QTest::mouseClick(button, Qt::LeftButton);
    }, 0);
    QCOMPARE(ShowMessageBox(desktop_->Services(), QStringLiteral("Zapisać?"), bkConfirmation, bsYesNo, bbYes, 0, false),
        bbNo);
    QCOMPARE(caption, QStringLiteral("Potwierdzenie"));
}

// Help in a real box reaches the application with the box's topic and leaves the box open.
void TwBoxesTest::aRealBoxKeepsItsHelpButtonOpen()
{
    desktop_->AnswerBox = nullptr;
    SetApplicationHelpFile(QStringLiteral("Vinta.chm"));
    bool openAfterHelp = false;
    const TModalDrive driving = DriveNextModal<QDialog>([&openAfterHelp](QDialog& box) {
        // Help is the default button here: Enter presses it.
        Press(box, Qt::Key_Return);
        openAfterHelp = box.isVisible();
        QTest::keyClick(&box, Qt::Key_Escape);
    }, 0);
    QCOMPARE(ShowMessageBox(desktop_->Services(), QStringLiteral("Ponowić?"), bkError, bsRetryCancel, bbHelp, 1001, false),
        bbCancel);
    QVERIFY(openAfterHelp);
    QCOMPARE(desktop_->HelpCalls.size(), 1u);
    QCOMPARE(desktop_->HelpCalls[0].Data, std::uintptr_t(1001));
}

QTEST_MAIN(TwBoxesTest)
#include "TwBoxesTest.moc"
