// A form's key preview: its key-down handler sees each key press of its controls once and
// before the control, may use the key up, and gets the platform's virtual-key codes; and the
// help topic numbers and owners of controls.
#include "platform/FormKeys.h"

#include "base/Failure.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QtTest>

#include <vector>

using vinta::TFormKeys;

namespace {

// A line edit that notes every key press it gets, also in the form's log.
class TKeyLogEdit : public QLineEdit {
public:
    TKeyLogEdit(QWidget* parent, QStringList* log) : QLineEdit(parent), log_(log) {}
    std::vector<int> Keys;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        Keys.push_back(event->key());
        log_->push_back(QStringLiteral("control %1").arg(event->key(), 0, 16));
        QLineEdit::keyPressEvent(event);
    }

private:
    QStringList* log_;
};

struct TKeyDown {
    QObject* sender;
    int key;
    Qt::KeyboardModifiers shift;
};

class TForm : public QWidget {
public:
    TForm()
    {
        auto* layout = new QVBoxLayout(this);
        edit = new TKeyLogEdit(this, &log);
        edit->setObjectName(QStringLiteral("edName"));
        button = new QPushButton(QStringLiteral("OK"), this);
        button->setObjectName(QStringLiteral("Button1"));
        layout->addWidget(edit);
        layout->addWidget(button);
        keys = new TFormKeys(this);
        keys->OnKeyDown = [this](QObject* sender, int& key, Qt::KeyboardModifiers shift) {
            seen.push_back({sender, key, shift});
            log.push_back(QStringLiteral("form %1").arg(key));
            if (key == zeroKey)
                key = 0;
        };
        keys->KeyPreview = true;
    }

    TKeyLogEdit* edit;
    QPushButton* button;
    TFormKeys* keys;
    std::vector<TKeyDown> seen;
    QStringList log;
    int zeroKey = -1;
};

bool ShowActive(QWidget& form)
{
    form.show();
    form.activateWindow();
    return QTest::qWaitForWindowActive(&form);
}

} // namespace

class FormKeysTest : public QObject {
    Q_OBJECT

private slots:
    void virtualKeyCodes_data()
    {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("code");
        const Qt::KeyboardModifiers none;
        QTest::newRow("F1") << int(Qt::Key_F1) << none << 112;
        QTest::newRow("Shift+F1 keeps the key") << int(Qt::Key_F1) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 112;
        QTest::newRow("F12") << int(Qt::Key_F12) << none << 123;
        QTest::newRow("A") << int(Qt::Key_A) << none << 65;
        QTest::newRow("Z") << int(Qt::Key_Z) << none << 90;
        QTest::newRow("7") << int(Qt::Key_7) << none << 55;
        QTest::newRow("number pad 7") << int(Qt::Key_7) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 103;
        QTest::newRow("number pad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 13;
        QTest::newRow("number pad +") << int(Qt::Key_Plus) << Qt::KeyboardModifiers(Qt::KeypadModifier) << 107;
        QTest::newRow("Return") << int(Qt::Key_Return) << none << 13;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << none << 27;
        QTest::newRow("Tab") << int(Qt::Key_Tab) << none << 9;
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << Qt::KeyboardModifiers(Qt::ShiftModifier) << 9;
        QTest::newRow("Down") << int(Qt::Key_Down) << none << 40;
        QTest::newRow("Delete") << int(Qt::Key_Delete) << none << 46;
        const Qt::KeyboardModifiers shift(Qt::ShiftModifier);
        QTest::newRow("! is the 1 key") << int(Qt::Key_Exclam) << shift << 49;
        QTest::newRow(": is the ; key") << int(Qt::Key_Colon) << shift << 186;
        const Qt::KeyboardModifiers altGr(Qt::GroupSwitchModifier);
        QTest::newRow("Polish a with ogonek is the A key") << 0x104 << altGr << 65;
        QTest::newRow("Polish z with acute is the X key") << 0x179 << altGr << 88;
        QTest::newRow("a key without code") << int(Qt::Key_VolumeUp) << none << 0;
    }

    void virtualKeyCodes()
    {
        QFETCH(int, qtKey);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, code);
        QCOMPARE(TFormKeys::VirtualKeyCode(qtKey, modifiers), code);
    }

    void handlerSeesKeyBeforeControlWithFormAsSender()
    {
        TForm form;
        QVERIFY(ShowActive(form));
        form.edit->setFocus();
        QTest::keyClick(form.edit, Qt::Key_B, Qt::ShiftModifier);
        // The Shift key itself comes first, as a key of its own.
        QCOMPARE(form.log, (QStringList{"form 16", "control 1000020", "form 66", "control 42"}));
        QCOMPARE(form.seen.size(), std::size_t(2));
        QCOMPARE(form.seen[1].sender, &form);
        QCOMPARE(form.seen[1].shift, Qt::KeyboardModifiers(Qt::ShiftModifier));
    }

    void keyPreviewOffLeavesKeysToControls()
    {
        TForm form;
        form.keys->KeyPreview = false;
        QVERIFY(ShowActive(form));
        form.edit->setFocus();
        QTest::keyClick(form.edit, Qt::Key_C);
        QVERIFY(form.seen.empty());
        QCOMPARE(form.edit->text(), QStringLiteral("c"));
        // The form's own keys still reach its handler.
        QTest::keyClick(&form, Qt::Key_C);
        QCOMPARE(form.log, (QStringList{"control 43", "form 67"}));
    }

    void keySetToZeroNeverReachesControl()
    {
        TForm form;
        form.zeroKey = 'D';
        QVERIFY(ShowActive(form));
        form.edit->setFocus();
        QTest::keyClick(form.edit, Qt::Key_D);
        QTest::keyClick(form.edit, Qt::Key_E);
        QCOMPARE(form.edit->Keys, std::vector<int>{Qt::Key_E});
        QCOMPARE(form.edit->text(), QStringLiteral("e"));
    }

    // A button ignores a letter, and Qt offers it to the button's parents in turn: the form's
    // handler still sees it once. Through the window as a real key comes, and sent straight to
    // the control as tests and some controls send it.
    void keyPassedToParentsIsSeenOnce()
    {
        TForm form;
        QVERIFY(ShowActive(form));
        form.button->setFocus();
        QTest::keyClick(form.windowHandle(), Qt::Key_F);
        QTest::keyClick(form.button, Qt::Key_G);
        QCOMPARE(form.log, (QStringList{"form 70", "form 71"}));
    }

    void sameKeyTwiceIsSeenTwice()
    {
        TForm form;
        QVERIFY(ShowActive(form));
        form.button->setFocus();
        QTest::keyClick(form.button, Qt::Key_F1);
        QTest::keyClick(&form, Qt::Key_F1);
        QCOMPARE(form.log, (QStringList{"form 112", "form 112"}));
    }

    void keysOfOtherWindowsAreNotTheForms()
    {
        TForm form;
        QDialog dialog(&form);
        auto* dialogEdit = new QLineEdit(&dialog);
        QVERIFY(ShowActive(form));
        QVERIFY(ShowActive(dialog));
        dialogEdit->setFocus();
        QTest::keyClick(dialogEdit, Qt::Key_H);
        QVERIFY(form.seen.empty());
        QCOMPARE(dialogEdit->text(), QStringLiteral("h"));
    }

    void failingHandlerIsReportedAndUsesKeyUp()
    {
        TForm form;
        QStringList reports;
        form.keys->OnKeyDown = [](QObject*, int&, Qt::KeyboardModifiers) { throw vinta::ERangeError(); };
        form.keys->RunHandler = [&](const std::function<void()>& handler) {
            try {
                handler();
            } catch (const vinta::EFailure& failure) {
                reports << QString::fromUtf8(failure.what());
            }
        };
        QVERIFY(ShowActive(form));
        form.edit->setFocus();
        QTest::keyClick(form.edit, Qt::Key_J);
        QCOMPARE(reports, QStringList{"Range check error"});
        QVERIFY(form.edit->Keys.empty());
    }

    void ofFindsOrMakesTheFormsKeys()
    {
        QWidget form;
        auto* child = new QPushButton(&form);
        TFormKeys* keys = TFormKeys::Of(&form);
        QVERIFY(keys);
        QCOMPARE(keys->Form(), &form);
        QCOMPARE(TFormKeys::Of(&form), keys);
        QCOMPARE(TFormKeys::Of(child), nullptr);
        QCOMPARE(TFormKeys::Of(nullptr), nullptr);
    }

    void helpContextIsTheStoredProperty()
    {
        QWidget form;
        QCOMPARE(vinta::HelpContext(&form), 0);
        // As a .ui file stores it, a dynamic property.
        form.setProperty("helpContext", 1001);
        QCOMPARE(vinta::HelpContext(&form), 1001);
        vinta::SetHelpContext(&form, -4);
        QCOMPARE(vinta::HelpContext(&form), -4);
        QCOMPARE(vinta::HelpContext(nullptr), 0);
    }

    void componentOwners()
    {
        QWidget form;
        auto* panel = new QWidget(&form);
        panel->setObjectName(QStringLiteral("pnLeft"));
        auto* composite = new QWidget(panel);
        composite->setObjectName(QStringLiteral("edDateBeg"));
        // An inner widget that the composite control marks, though its parent is the panel.
        auto* marked = new QLineEdit(panel);
        vinta::SetComponentOwner(marked, composite);
        // Parts that Qt makes itself.
        auto* part = new QWidget(composite);
        part->setObjectName(QStringLiteral("qt_spinbox_lineedit"));
        auto* partOfPart = new QWidget(part);
        partOfPart->setObjectName(QStringLiteral("qt_scrollarea_viewport"));
        QDialog dialog(&form);

        QCOMPARE(vinta::ComponentOwner(marked), composite);
        QCOMPARE(vinta::ComponentOwner(part), composite);
        QCOMPARE(vinta::ComponentOwner(partOfPart), composite);
        QCOMPARE(vinta::ComponentOwner(composite), &form);
        QCOMPARE(vinta::ComponentOwner(panel), &form);
        QCOMPARE(vinta::ComponentOwner(&dialog), &form);
        QCOMPARE(vinta::ComponentOwner(&form), nullptr);
    }
};

QTEST_MAIN(FormKeysTest)
#include "FormKeysTest.moc"
