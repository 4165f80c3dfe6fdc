// The beep: which desktop sound stands for each sound type, and the replacement that hears every
// beep instead of the sound server.
#include "platform/MessageBeep.h"

#include <QtTest>

#include <vector>

using namespace vinta;

class MessageBeepTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { SetMessageBeep({}); }

    void eachTypePlaysItsEventSound_data();
    void eachTypePlaysItsEventSound();
    void aReplacementHearsEveryBeep();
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

void MessageBeepTest::aReplacementHearsEveryBeep()
{
    std::vector<std::uint32_t> heard;
    SetMessageBeep([&](std::uint32_t type) { heard.push_back(type); });
    MessageBeep(0x40);
    MessageBeep(0);
    QCOMPARE(heard, (std::vector<std::uint32_t>{0x40, 0}));
}

QTEST_MAIN(MessageBeepTest)
#include "MessageBeepTest.moc"
