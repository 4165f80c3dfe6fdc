#pragma once
// Driving a modal form in a widget test: its controls by name, a key as the keyboard gives it,
// and the test's steps run in the form's own event loop once it shows.
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <functional>
#include <memory>

namespace vinta::test {

// The form's control of that name; the test ends where there is none.
template <typename T>
T* Child(const QWidget& form, const char* name)
{
    T* child = form.findChild<T*>(QString::fromLatin1(name));
    if (child == nullptr)
        qFatal("no control %s", name);
    return child;
}

// A key as the keyboard gives it: to the widget that has the focus in the form.
inline void Press(QWidget& form, Qt::Key key)
{
    QWidget* focus = form.focusWidget() != nullptr ? form.focusWidget() : &form;
    QTest::keyClick(focus, key);
}

// The rows of a data function over both Enter keys: the main keyboard's and the number pad's,
// in the columns "key" and "modifiers".
inline void AddEnterKeyRows()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("Enter") << int(Qt::Key_Return) << Qt::KeyboardModifiers();
    QTest::newRow("number pad Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier);
}

// Closes a dialog with a result, as its own code would; some dialogs keep done() to themselves.
inline void Close(QDialog& dialog, int result)
{
    dialog.done(result);
}

// What DriveNextModal has armed, for as long as the caller keeps it: where it goes before a
// modal window has been driven, the test fails, and nothing is left to drive a later window.
class [[nodiscard]] TModalDrive {
public:
    TModalDrive() : context_(std::make_unique<QObject>()), driven_(std::make_shared<bool>(false)) {}
    ~TModalDrive()
    {
        if (driven_ && !*driven_)
            QTest::qFail("no modal window showed", __FILE__, __LINE__);
    }
    TModalDrive(TModalDrive&&) = default;
    TModalDrive& operator=(TModalDrive&&) = delete;

    QObject* Context() const { return context_.get(); }
    const std::shared_ptr<bool>& Driven() const { return driven_; }

private:
    std::unique_ptr<QObject> context_;
    std::shared_ptr<bool> driven_;
};

// Runs drive on the next modal window, a TForm, inside its own event loop: call it right before
// the call that shows the window modally, and keep what it returns until that call is over. A
// window that drive leaves open is closed with closeCode, and leftOpen is told first. Where no
// new modal window shows (the one open when this was called is still the top one), or it is of
// another kind, the test fails; a window of another kind is closed, so that the test goes on.
template <typename TForm>
TModalDrive DriveNextModal(std::function<void(TForm&)> drive, int closeCode = QDialog::Rejected,
                           std::function<void()> leftOpen = {})
{
    TModalDrive armed;
    const QPointer<QWidget> before = QApplication::activeModalWidget();
    QTimer::singleShot(0, armed.Context(), [drive = std::move(drive), leftOpen = std::move(leftOpen), closeCode,
                                            before, driven = armed.Driven()] {
        *driven = true;
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == before) {
            QTest::qFail("no modal window showed", __FILE__, __LINE__);
            return;
        }
        auto* form = dynamic_cast<TForm*>(modal);
        if (form == nullptr) {
            QTest::qFail("the modal window is of another kind", __FILE__, __LINE__);
            if (auto* other = qobject_cast<QDialog*>(modal))
                Close(*other, QDialog::Rejected);
            return;
        }
        const QPointer<TForm> guard = form;
        drive(*form);
        if (guard && guard->isVisible()) {
            if (leftOpen)
                leftOpen();
            Close(*guard, closeCode);
        }
    });
    return armed;
}

} // namespace vinta::test
