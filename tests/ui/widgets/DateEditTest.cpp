// The date editor: its three value rules, typing, emptying, the drop-down calendar with its
// buttons and keys, and the keyboard focus through a label.
#include "ui/widgets/DateEdit.h"
#include "ui/widgets/DatePopup.h"

#include "support/FixedClock.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace vinta;

namespace {

const QDate kToday(2025, 6, 15);

// The end of a day as the program puts it in: 23:59:59.999.
TDateTime LastMillisecond(int year, int month, int day)
{
    return EncodeDateTime({year, month, day, 23, 59, 59, 999});
}

// A window with a label that names the editor and another field to move the focus to.
struct TForm {
    const vinta::test::TFixedClock clock{{kToday.year(), kToday.month(), kToday.day(), 10, 0, 0, 0}};
    QWidget window;
    QLabel* label;
    TDateEdit* edit;
    QLineEdit* other;
    // Focus moves only inside the active window.
    bool active = false;

    TForm()
    {
        auto* layout = new QVBoxLayout(&window);
        label = new QLabel(QStringLiteral("&Data początkowa"), &window);
        edit = new TDateEdit(&window);
        other = new QLineEdit(&window);
        label->setBuddy(edit);
        layout->addWidget(label);
        layout->addWidget(edit);
        layout->addWidget(other);
        edit->UseClock(clock);
        window.show();
        window.activateWindow();
        active = QTest::qWaitForWindowActive(&window);
    }
};

void DeletePopups()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TDateEditTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland)); }

    void ProgramValueKeepsItsTimeAndShowsTheDate()
    {
        TForm form;
        QVERIFY(form.active);
        const TDateTime end = LastMillisecond(2024, 2, 29);
        form.edit->SetValue(end);
        QCOMPARE(form.edit->Value(), end);
        QCOMPARE(form.edit->LineEdit()->text(), QStringLiteral("29.02.2024"));
        // Passing through the field without typing keeps the time of day.
        form.edit->setFocus();
        form.other->setFocus();
        QCOMPARE(form.edit->Value(), end);
    }

    void StartsEmpty()
    {
        TDateEdit edit;
        QCOMPARE(edit.Value(), kNullDate);
        QVERIFY(edit.LineEdit()->text().isEmpty());
    }

    void TypedDateStandsForMidnight_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("shown");
        QTest::newRow("as shown") << "5.03.2024" << QDate(2024, 3, 5) << "5.03.2024";
        QTest::newRow("leading zeros") << "05.03.2024" << QDate(2024, 3, 5) << "5.03.2024";
        QTest::newRow("no leading zeros") << "5.3.2024" << QDate(2024, 3, 5) << "5.03.2024";
        QTest::newRow("other separator") << "5-3-2024" << QDate(2024, 3, 5) << "5.03.2024";
        QTest::newRow("two-digit year this century")
            << "31.12.24" << QDate(2024, 12, 31) << "31.12.2024";
        QTest::newRow("two-digit year fifty years back") << "1.1.75" << QDate(1975, 1, 1) << "1.01.1975";
        QTest::newRow("two-digit year ahead") << "1.1.74" << QDate(2074, 1, 1) << "1.01.2074";
        QTest::newRow("leap day") << "29.2.2024" << QDate(2024, 2, 29) << "29.02.2024";
        QTest::newRow("same day as the program's value")
            << "31.01.2024" << QDate(2024, 1, 31) << "31.01.2024";
    }

    void TypedDateStandsForMidnight()
    {
        QFETCH(QString, typed);
        QFETCH(QDate, date);
        QFETCH(QString, shown);
        TForm form;
        form.edit->SetValue(LastMillisecond(2024, 1, 31));
        QSignalSpy changed(form.edit, &TDateEdit::ValueChanged);
        form.edit->setFocus();
        QLineEdit* line = form.edit->LineEdit();
        line->selectAll();
        QTest::keyClicks(line, typed);
        // Read before the field is left, then after Enter.
        QCOMPARE(form.edit->Value(), TDateEdit::FromDate(date));
        QTest::keyClick(line, Qt::Key_Return);
        QCOMPARE(form.edit->Value(), EncodeDate(date.year(), date.month(), date.day()));
        QCOMPARE(line->text(), shown);
        QCOMPARE(changed.count(), 1);
    }

    void InvalidTextGivesWayToTheLastGoodValue_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("letters") << "abc";
        QTest::newRow("no such day") << "29.02.2023";
        QTest::newRow("month 13") << "1.13.2024";
        QTest::newRow("two parts") << "5.03";
        QTest::newRow("letters in a number") << "5.O3.2024";
    }

    void InvalidTextGivesWayToTheLastGoodValue()
    {
        QFETCH(QString, typed);
        TForm form;
        QVERIFY(form.active);
        const TDateTime end = LastMillisecond(2024, 2, 29);
        form.edit->SetValue(end);
        QSignalSpy changed(form.edit, &TDateEdit::ValueChanged);
        form.edit->setFocus();
        form.edit->LineEdit()->selectAll();
        QTest::keyClicks(form.edit->LineEdit(), typed);
        QCOMPARE(form.edit->Value(), end);
        form.other->setFocus();
        QCOMPARE(form.edit->LineEdit()->text(), QStringLiteral("29.02.2024"));
        QCOMPARE(form.edit->Value(), end);
        QCOMPARE(changed.count(), 0);
    }

    void EmptiedEditorYieldsTheNullDate()
    {
        TForm form;
        QVERIFY(form.active);
        form.edit->SetValue(LastMillisecond(2024, 2, 29));
        QSignalSpy changed(form.edit, &TDateEdit::ValueChanged);
        form.edit->setFocus();
        form.edit->LineEdit()->selectAll();
        QTest::keyClick(form.edit->LineEdit(), Qt::Key_Backspace);
        form.other->setFocus();
        QCOMPARE(form.edit->Value(), kNullDate);
        QVERIFY(form.edit->LineEdit()->text().isEmpty());
        QCOMPARE(changed.count(), 1);
    }

    void ProgramCanEmptyTheEditor()
    {
        TDateEdit edit;
        edit.SetValue(EncodeDate(2024, 5, 1));
        edit.SetValue(kNullDate);
        QCOMPARE(edit.Value(), kNullDate);
        QVERIFY(edit.LineEdit()->text().isEmpty());
    }

    void TodayButtonPicksTheInjectedTodayAtMidnight()
    {
        TForm form;
        form.edit->SetValue(LastMillisecond(2024, 2, 29));
        QPointer<TDatePopup> popup = form.edit->ShowPopup();
        QVERIFY(popup && popup->isVisible());
        QCOMPARE(popup->Calendar()->selectedDate(), QDate(2024, 2, 29));
        QTest::mouseClick(popup->TodayButton(), Qt::LeftButton);
        DeletePopups();
        QVERIFY(!popup);
        QCOMPARE(form.edit->Value(), EncodeDate(2025, 6, 15));
        QCOMPARE(form.edit->LineEdit()->text(), QStringLiteral("15.06.2025"));
    }

    void ClearButtonEmptiesTheEditor()
    {
        TForm form;
        form.edit->SetValue(LastMillisecond(2024, 2, 29));
        QPointer<TDatePopup> popup = form.edit->ShowPopup();
        QTest::mouseClick(popup->ClearButton(), Qt::LeftButton);
        DeletePopups();
        QVERIFY(!popup);
        QCOMPARE(form.edit->Value(), kNullDate);
        QVERIFY(form.edit->LineEdit()->text().isEmpty());
    }

    void PickedDayStandsForMidnight()
    {
        TForm form;
        form.edit->SetValue(LastMillisecond(2024, 2, 28));
        QPointer<TDatePopup> popup = form.edit->ShowPopup();
        QWidget* days = QApplication::focusWidget();
        QVERIFY(days && popup->isAncestorOf(days));
        QTest::keyClick(days, Qt::Key_Right);
        QTest::keyClick(days, Qt::Key_Return);
        DeletePopups();
        QVERIFY(!popup);
        QCOMPARE(form.edit->Value(), EncodeDate(2024, 2, 29));
    }

    void EmptyEditorOpensTheCalendarOnToday()
    {
        TForm form;
        TDatePopup* popup = form.edit->ShowPopup();
        QCOMPARE(popup->Calendar()->selectedDate(), kToday);
        popup->close();
    }

    void EscClosesTheCalendarWithoutChange()
    {
        TForm form;
        const TDateTime end = LastMillisecond(2024, 2, 28);
        form.edit->SetValue(end);
        QPointer<TDatePopup> popup = form.edit->ShowPopup();
        QWidget* days = QApplication::focusWidget();
        QTest::keyClick(days, Qt::Key_Right);
        QTest::keyClick(days, Qt::Key_Escape);
        DeletePopups();
        QVERIFY(!popup);
        QCOMPARE(form.edit->Value(), end);
        QCOMPARE(form.edit->LineEdit()->text(), QStringLiteral("28.02.2024"));
    }

    void KeysOpenTheCalendar_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("F4") << int(Qt::Key_F4) << int(Qt::NoModifier);
        QTest::newRow("Alt+Down") << int(Qt::Key_Down) << int(Qt::AltModifier);
    }

    void KeysOpenTheCalendar()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        TForm form;
        QVERIFY(form.active);
        form.edit->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QPointer<TDatePopup> popup = form.edit->Popup();
        QVERIFY(popup && popup->isVisible());
        popup->close();
        DeletePopups();
    }

    void TypedTextCountsBeforeTheCalendarOpens()
    {
        TForm form;
        form.edit->setFocus();
        QTest::keyClicks(form.edit->LineEdit(), "7.3.2024");
        TDatePopup* popup = form.edit->ShowPopup();
        QCOMPARE(popup->Calendar()->selectedDate(), QDate(2024, 3, 7));
        QCOMPARE(form.edit->Value(), EncodeDate(2024, 3, 7));
        popup->close();
    }

    void LabelAcceleratorFocusesTheEditor()
    {
        TForm form;
        QVERIFY(form.active);
        form.other->setFocus();
        QTest::keyClick(&form.window, Qt::Key_D, Qt::AltModifier);
        QVERIFY(form.edit->hasFocus());
        // Typing goes into the editor.
        QTest::keyClicks(QApplication::focusWidget(), "1.2.2024");
        QCOMPARE(form.edit->Value(), EncodeDate(2024, 2, 1));
    }

    void SizeHintFitsTheWindowsWidth()
    {
        TDateEdit edit;
        QCOMPARE(edit.sizeHint().width(), 121);
        QVERIFY(edit.minimumSizeHint().width() <= 121);
        edit.SetValue(EncodeDate(2024, 12, 31));
        QVERIFY(edit.fontMetrics().horizontalAdvance(edit.LineEdit()->text()) < 121 - 30);
    }

    void ParsesInTheLocalesOrder_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("date");
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        const QLocale de(QLocale::German, QLocale::Germany);
        QTest::newRow("en_US short") << us << "3/5/24" << QDate(2024, 3, 5);
        QTest::newRow("en_US long year") << us << "12/31/1999" << QDate(1999, 12, 31);
        QTest::newRow("en_US day out of range") << us << "31/12/1999" << QDate();
        QTest::newRow("de_DE") << de << "05.03.24" << QDate(2024, 3, 5);
        QTest::newRow("C with a month name") << QLocale::c() << "5 Mar 2024" << QDate(2024, 3, 5);
        QTest::newRow("C with a short year") << QLocale::c() << "5 Mar 24" << QDate(2024, 3, 5);
        QTest::newRow("C with numbers only") << QLocale::c() << "5.3.2024" << QDate();
    }

    void ParsesInTheLocalesOrder()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, text);
        QFETCH(QDate, date);
        const QLocale saved;
        QLocale::setDefault(locale);
        const QDate parsed = TDateEdit::ParseDate(text, kToday.year());
        QLocale::setDefault(saved);
        QCOMPARE(parsed, date);
    }

    void DayCountsMatchTheDateTimeType()
    {
        QCOMPARE(TDateEdit::FromDate(QDate(1899, 12, 30)), 0.0);
        QCOMPARE(TDateEdit::FromDate(QDate(2024, 2, 29)), EncodeDate(2024, 2, 29));
        QCOMPARE(TDateEdit::ToDate(LastMillisecond(2024, 2, 29)), QDate(2024, 2, 29));
        QCOMPARE(TDateEdit::ToDate(EncodeDate(1, 1, 1)), QDate(1, 1, 1));
        QVERIFY(!TDateEdit::ToDate(kNullDate).isValid());
    }
};

QTEST_MAIN(TDateEditTest)
#include "DateEditTest.moc"
