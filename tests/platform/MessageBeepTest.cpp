// The beep: which desktop sound stands for each sound type.
#include "platform/MessageBeep.h"

#include <QtTest>

using namespace vinta;

class MessageBeepTest : public QObject {
    Q_OBJECT

private slots:
    void eachTypePlaysItsEventSound_data();
    void eachTypePlaysItsEventSound();
};

void MessageBeepTest::eachTypePlaysItsEventSound_data()
{
    QTest::addColumn<uint>("type");
    QTest::addColumn<QString>("sound");
    QTest::newRow("default beep") << 0x0u << "bell";
    QTest::newRow("hand") << 0x10u << "dialog-error";
    QTest::newRow("question: no sound of its own") << 0x20u << "bell";
    QTest::newRow("exclamation") << 0x30u << "dialog-warning";
    QTest::newRow("asterisk") << 0x40u << "dialog-information";
    QTest::newRow("simple beep") << 0xFFFFFFFFu << "bell";
}

void MessageBeepTest::eachTypePlaysItsEventSound()
{
    QFETCH(uint, type);
    QFETCH(QString, sound);
    QCOMPARE(QString::fromLatin1(EventSoundId(type)), sound);
}

QTEST_MAIN(MessageBeepTest)
#include "MessageBeepTest.moc"
