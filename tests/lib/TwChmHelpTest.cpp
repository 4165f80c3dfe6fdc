// The context help component on a form like the main window: which topic F1 opens, what it
// leaves to the form's own key handler, where contents and index come from, and what its end
// closes. The help viewer handed in is a recorder of the requests.
#include "lib/TwChmHelp.h"

#include "base/Failure.h"
#include "platform/HtmlHelp.h"
#include "support/RecordingDesktop.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>
#include <vector>

using vinta::HH_CLOSE_ALL;
using vinta::HH_DISPLAY_INDEX;
using vinta::HH_DISPLAY_TOC;
using vinta::HH_HELP_CONTEXT;
using vinta::TTwChmHelp;
using vinta::VK_F1;
using vinta::test::TRecordingDesktop;

namespace {

// A line edit that notes every key press it gets.
class TKeyLogEdit : public QLineEdit {
public:
    explicit TKeyLogEdit(QWidget* parent) : QLineEdit(parent) {}
    std::vector<int> Keys;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        Keys.push_back(event->key());
        QLineEdit::keyPressEvent(event);
    }
};

// A form with help topic 1001 and a key-down handler of its own. Its controls: a button and an
// edit without topics; an edit with topic 7; a panel with topic 9 that holds a control with
// topic 5 and an edit without a topic that this control owns; a control with topic 6 with an
// inner part that Qt would make.
class TMainLikeForm : public QWidget {
public:
    // The form's key handler writes to the desktop's record, after the viewer's requests.
    explicit TMainLikeForm(TRecordingDesktop* desktop, QWidget* parent = nullptr) : QWidget(parent), desktop_(desktop)
    {
        if (parent)
            setWindowFlag(Qt::Dialog);
        vinta::SetHelpContext(this, 1001);
        auto* layout = new QVBoxLayout(this);
        Button1 = Add<QPushButton>(layout, this, "Button1");
        edName = Add<TKeyLogEdit>(layout, this, "edName");
        edSeven = Add<TKeyLogEdit>(layout, this, "edSeven");
        vinta::SetHelpContext(edSeven, 7);
        pnNine = Add<QFrame>(layout, this, "pnNine");
        pnNine->setFocusPolicy(Qt::StrongFocus);
        vinta::SetHelpContext(pnNine, 9);
        auto* panelLayout = new QVBoxLayout(pnNine);
        cbFive = Add<QLineEdit>(panelLayout, pnNine, "cbFive");
        vinta::SetHelpContext(cbFive, 5);
        innerOfFive = new TKeyLogEdit(pnNine);
        panelLayout->addWidget(innerOfFive);
        vinta::SetComponentOwner(innerOfFive, cbFive);
        cbSix = Add<QWidget>(layout, this, "cbSix");
        vinta::SetHelpContext(cbSix, 6);
        auto* sixLayout = new QVBoxLayout(cbSix);
        qtPartOfSix = Add<QLineEdit>(sixLayout, cbSix, "qt_spinbox_lineedit");

        // The handler that the form's stored description sets.
        Keys = new vinta::TFormKeys(this);
        Keys->OnKeyDown = [this](QObject* sender, int& key, Qt::KeyboardModifiers shift) {
            QVERIFY(sender == this);
            desktop_->Events << QStringLiteral("form key %1 %2").arg(key).arg(shift.toInt());
        };
        Help = new TTwChmHelp(this, *desktop);
        Help->HelpFile = QStringLiteral("Vinta.chm");
    }

    template <typename T, typename Layout>
    static T* Add(Layout* layout, QWidget* parent, const char* name)
    {
        auto* control = new T(parent);
        control->setObjectName(QString::fromLatin1(name));
        layout->addWidget(control);
        return control;
    }

    QPushButton* Button1;
    TKeyLogEdit* edName;
    TKeyLogEdit* edSeven;
    QFrame* pnNine;
    QLineEdit* cbFive;
    TKeyLogEdit* innerOfFive;
    QWidget* cbSix;
    QLineEdit* qtPartOfSix;
    vinta::TFormKeys* Keys;
    TTwChmHelp* Help;

private:
    TRecordingDesktop* desktop_;
};

bool ShowActive(QWidget& form)
{
    form.show();
    form.activateWindow();
    return QTest::qWaitForWindowActive(&form);
}

QString HelpPathOf(const QString& file)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + file;
}

QWidget* Focus(TMainLikeForm& form, const QString& name)
{
    if (name == QLatin1String("form"))
        return &form;
    return form.findChild<QWidget*>(name);
}

} // namespace

class TwChmHelpTest : public QObject {
    Q_OBJECT

private slots:
    void init() { desktop_ = std::make_unique<TRecordingDesktop>(); }

    void f1OpensTopicOfFocusedControl_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("topic");
        QTest::newRow("button without topic: the form's") << "Button1" << 1001;
        QTest::newRow("edit without topic: the form's") << "edName" << 1001;
        QTest::newRow("the form itself") << "form" << 1001;
        QTest::newRow("control with topic 7") << "edSeven" << 7;
        QTest::newRow("owned by topic 5, parent panel 9") << "innerOfFive" << 5;
        QTest::newRow("panel with topic 9") << "pnNine" << 9;
        QTest::newRow("Qt's inner part of topic 6") << "qt_spinbox_lineedit" << 6;
    }

    void f1OpensTopicOfFocusedControl()
    {
        QFETCH(QString, focus);
        QFETCH(int, topic);
        TMainLikeForm form(desktop_.get());
        form.innerOfFive->setObjectName(QStringLiteral("innerOfFive"));
        form.Help->FormLoaded();
        QVERIFY(ShowActive(form));
        QWidget* control = Focus(form, focus);
        QVERIFY(control);
        control->setFocusPolicy(Qt::StrongFocus);
        control->setFocus();
        QCOMPARE(form.focusWidget(), control);

        QTest::keyClick(control, Qt::Key_F1);

        QCOMPARE(desktop_->HelpCalls.size(), std::size_t(1));
        QCOMPARE(desktop_->HelpCalls[0].Caller, &form);
        QCOMPARE(desktop_->HelpCalls[0].File, HelpPathOf(QStringLiteral("Vinta.chm")));
        QCOMPARE(desktop_->HelpCalls[0].Command, HH_HELP_CONTEXT);
        QCOMPARE(desktop_->HelpCalls[0].Data, std::uintptr_t(topic));
        // The form's own handler comes after the viewer, with the key used up.
        QCOMPARE(Log(), (std::vector<QString>{"viewer 15", "form key 0 0"}));
        if (auto* logged = dynamic_cast<TKeyLogEdit*>(control))
            QVERIFY(logged->Keys.empty());
    }

    // A real key press goes to the window and from there to the focused control.
    void f1ThroughTheWindow()
    {
        TMainLikeForm form(desktop_.get());
        form.Help->FormLoaded();
        QVERIFY(ShowActive(form));
        form.edName->setFocus();
        QTest::keyClick(form.windowHandle(), Qt::Key_F1);
        QCOMPARE(desktop_->HelpCalls.size(), std::size_t(1));
        QCOMPARE(desktop_->HelpCalls[0].Data, std::uintptr_t(1001));
        QVERIFY(form.edName->Keys.empty());
    }

    void f1WithModifierIsNotHelp_data()
    {
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::newRow("Shift") << Qt::KeyboardModifiers(Qt::ShiftModifier);
        QTest::newRow("Ctrl") << Qt::KeyboardModifiers(Qt::ControlModifier);
        QTest::newRow("Alt") << Qt::KeyboardModifiers(Qt::AltModifier);
        QTest::newRow("Ctrl+Shift") << (Qt::ControlModifier | Qt::ShiftModifier);
    }

    void f1WithModifierIsNotHelp()
    {
        QFETCH(Qt::KeyboardModifiers, modifiers);
        TMainLikeForm form(desktop_.get());
        form.Help->FormLoaded();
        QVERIFY(ShowActive(form));
        form.edName->setFocus();
        QTest::keyClick(form.edName, Qt::Key_F1, modifiers);
        QVERIFY(desktop_->HelpCalls.empty());
        // The modifier keys come first, as keys of their own.
        QVERIFY(!Log().empty());
        QCOMPARE(Log().back(), QStringLiteral("form key 112 %1").arg(modifiers.toInt()));
        QCOMPARE(form.edName->Keys.back(), int(Qt::Key_F1));
    }

    void f1WithoutHelpFileUsesKeyUpOnly()
    {
        TMainLikeForm form(desktop_.get());
        form.Help->HelpFile.clear();
        form.Help->FormLoaded();
        QVERIFY(ShowActive(form));
        form.edName->setFocus();
        QTest::keyClick(form.edName, Qt::Key_F1);
        QVERIFY(desktop_->HelpCalls.empty());
        QCOMPARE(Log(), std::vector<QString>{"form key 0 0"});
        QVERIFY(form.edName->Keys.empty());
    }

    void otherKeysGoToFormHandlerAndControl()
    {
        TMainLikeForm form(desktop_.get());
        form.Help->FormLoaded();
        QVERIFY(ShowActive(form));
        form.edName->setFocus();
        QTest::keyClicks(form.edName, QStringLiteral("ab"));
        QTest::keyClick(form.edName, Qt::Key_Escape);
        QVERIFY(desktop_->HelpCalls.empty());
        QCOMPARE(Log(), (std::vector<QString>{"form key 65 0", "form key 66 0", "form key 27 0"}));
        QCOMPARE(form.edName->text(), QStringLiteral("ab"));
    }

    void formWithoutHandlerOfItsOwn()
    {
        TMainLikeForm form(desktop_.get());
        form.Keys->OnKeyDown = nullptr;
        form.Help->FormLoaded();
        QVERIFY(ShowActive(form));
        form.edName->setFocus();
        QTest::keyClick(form.edName, Qt::Key_F1);
        QTest::keyClick(form.edName, Qt::Key_K);
        QCOMPARE(Log(), std::vector<QString>{"viewer 15"});
        QCOMPARE(form.edName->Keys, std::vector<int>{Qt::Key_K});
    }

    // Contents come from the executable's directory whatever the current directory; the index
    // request names the file as HelpFile does.
    void contentsFromExecutableDirectoryIndexByBareName()
    {
        QTemporaryDir elsewhere;
        QVERIFY(elsewhere.isValid());
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        TMainLikeForm form(desktop_.get());
        form.Help->FormLoaded();
        form.Help->ShowContents();
        form.Help->ShowIndex();
        QDir::setCurrent(before);

        QCOMPARE(desktop_->HelpCalls.size(), std::size_t(2));
        QCOMPARE(desktop_->HelpCalls[0].Command, HH_DISPLAY_TOC);
        QCOMPARE(desktop_->HelpCalls[0].File, HelpPathOf(QStringLiteral("Vinta.chm")));
        QCOMPARE(desktop_->HelpCalls[0].Data, std::uintptr_t(0));
        QCOMPARE(desktop_->HelpCalls[0].Caller, &form);
        QCOMPARE(desktop_->HelpCalls[1].Command, HH_DISPLAY_INDEX);
        QCOMPARE(desktop_->HelpCalls[1].File, QStringLiteral("Vinta.chm"));
        QCOMPARE(desktop_->HelpCalls[1].Data, std::uintptr_t(0));
    }

    void helpPathIsFixedWhenFormIsLoaded()
    {
        TMainLikeForm form(desktop_.get());
        form.Help->FormLoaded();
        form.Help->HelpFile = QStringLiteral("Inny.chm");
        QVERIFY(ShowActive(form));
        form.edName->setFocus();
        QTest::keyClick(form.edName, Qt::Key_F1);
        form.Help->ShowContents();
        form.Help->ShowIndex();
        QCOMPARE(desktop_->HelpCalls.size(), std::size_t(3));
        QCOMPARE(desktop_->HelpCalls[0].File, HelpPathOf(QStringLiteral("Vinta.chm")));
        QCOMPARE(desktop_->HelpCalls[1].File, HelpPathOf(QStringLiteral("Vinta.chm")));
        QCOMPARE(desktop_->HelpCalls[2].File, QStringLiteral("Inny.chm"));
    }

    void componentNotLoadedIsInert()
    {
        TMainLikeForm form(desktop_.get());
        QVERIFY(ShowActive(form));
        form.edName->setFocus();
        QTest::keyClick(form.edName, Qt::Key_F1);
        QVERIFY(desktop_->HelpCalls.empty());
        QCOMPARE(form.edName->Keys, std::vector<int>{Qt::Key_F1});
        form.Help->ShowContents();
        QCOMPARE(desktop_->HelpCalls.size(), std::size_t(1));
        QCOMPARE(desktop_->HelpCalls[0].File, QString());
    }

    // The dialog's component names the main window as the caller and its own topic.
    void dialogHasItsOwnTopic()
    {
        TMainLikeForm form(desktop_.get());
        form.Help->FormLoaded();
        TMainLikeForm dialog(desktop_.get(), &form);
        vinta::SetHelpContext(&dialog, 1002);
        dialog.Help->FormLoaded();
        QVERIFY(ShowActive(form));
        QVERIFY(ShowActive(dialog));
        dialog.Button1->setFocus();
        QTest::keyClick(dialog.Button1, Qt::Key_F1);
        QCOMPARE(desktop_->HelpCalls.size(), std::size_t(1));
        QCOMPARE(desktop_->HelpCalls[0].Caller, &form);
        QCOMPARE(desktop_->HelpCalls[0].Data, std::uintptr_t(1002));
    }

    // Closing one form's component closes the help windows of every form.
    void destroyingComponentClosesAllHelp()
    {
        TMainLikeForm form(desktop_.get());
        form.Help->FormLoaded();
        auto dialog = std::make_unique<TMainLikeForm>(desktop_.get(), &form);
        dialog->Help->HelpFile = QStringLiteral("Export.chm");
        dialog->Help->FormLoaded();
        form.Help->ShowContents();
        desktop_->HelpCalls.clear();

        dialog.reset();
        QCOMPARE(desktop_->HelpCalls.size(), std::size_t(1));
        QCOMPARE(desktop_->HelpCalls[0].Command, HH_CLOSE_ALL);
        QVERIFY(desktop_->HelpCalls[0].Caller == nullptr);
        QCOMPARE(desktop_->HelpCalls[0].File, HelpPathOf(QStringLiteral("Export.chm")));
        QCOMPARE(desktop_->HelpCalls[0].Data, std::uintptr_t(0));
    }

    void componentDestroyedApartFromForm()
    {
        TMainLikeForm form(desktop_.get());
        form.Help->FormLoaded();
        delete form.Help;
        desktop_->HelpCalls.clear();
        QVERIFY(ShowActive(form));
        form.edName->setFocus();
        QTest::keyClick(form.edName, Qt::Key_F1);
        QVERIFY(desktop_->HelpCalls.empty());
        QCOMPARE(form.edName->Keys, std::vector<int>{Qt::Key_F1});
    }

    void ownerMustBeAForm_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::newRow("control on a form") << "control";
        QTest::newRow("no widget") << "object";
        QTest::newRow("none") << "none";
    }

    void ownerMustBeAForm()
    {
        QFETCH(QString, owner);
        QWidget form;
        auto* control = new QPushButton(&form);
        QObject object;
        QObject* chosen = owner == QLatin1String("control") ? static_cast<QObject*>(control)
            : owner == QLatin1String("object")              ? &object
                                                            : nullptr;
        TTwChmHelp help(chosen, *desktop_);
        help.HelpFile = QStringLiteral("Vinta.chm");
        QString message;
        try {
            help.FormLoaded();
        } catch (const vinta::EInvalidCast& failure) {
            message = QString::fromUtf8(failure.what());
        }
        QCOMPARE(message, QStringLiteral("Invalid class typecast"));
    }

    // A negative topic stops the handler before the viewer: the key is neither used up nor
    // passed on.
    void negativeTopicIsRangeError()
    {
        TMainLikeForm form(desktop_.get());
        vinta::SetHelpContext(&form, -3);
        form.Help->FormLoaded();
        QVERIFY(ShowActive(form));
        form.edName->setFocus();
        int key = VK_F1;
        QString message;
        try {
            form.Help->HelpKeyDown(&form, key, Qt::NoModifier);
        } catch (const vinta::ERangeError& failure) {
            message = QString::fromUtf8(failure.what());
        }
        QCOMPARE(message, QStringLiteral("Range check error"));
        QCOMPARE(key, VK_F1);
        QVERIFY(desktop_->HelpCalls.empty());
        QVERIFY(Log().empty());
    }

    // Through a key press, the failure goes to the form's error report and the key goes no
    // further.
    void negativeTopicFromKeyPressIsReported()
    {
        TMainLikeForm form(desktop_.get());
        vinta::SetHelpContext(form.edSeven, -7);
        QStringList reports;
        form.Keys->RunHandler = [&](const std::function<void()>& handler) {
            try {
                handler();
            } catch (const vinta::EFailure& failure) {
                reports << QString::fromUtf8(failure.what());
            }
        };
        form.Help->FormLoaded();
        QVERIFY(ShowActive(form));
        form.edSeven->setFocus();
        QTest::keyClick(form.edSeven, Qt::Key_F1);
        QCOMPARE(reports, QStringList{"Range check error"});
        QVERIFY(desktop_->HelpCalls.empty());
        QVERIFY(Log().empty());
        QVERIFY(form.edSeven->Keys.empty());
    }

    void negativeTopicWithoutHelpFileIsNoError()
    {
        TMainLikeForm form(desktop_.get());
        vinta::SetHelpContext(&form, -3);
        form.Help->HelpFile.clear();
        form.Help->FormLoaded();
        int key = VK_F1;
        form.Help->HelpKeyDown(&form, key, Qt::NoModifier);
        QCOMPARE(key, 0);
        QCOMPARE(Log(), std::vector<QString>{"form key 0 0"});
    }

private:
    // The viewer's requests and the form's keys in order, a request shown as "viewer COMMAND".
    std::vector<QString> Log() const
    {
        std::vector<QString> log;
        for (const QString& event : desktop_->Events)
            log.push_back(event.startsWith(QLatin1String("help ")) ? QStringLiteral("viewer ") + event.section(' ', 1, 1) : event);
        return log;
    }

    std::unique_ptr<TRecordingDesktop> desktop_;
};

QTEST_MAIN(TwChmHelpTest)
#include "TwChmHelpTest.moc"
