#pragma once
// Driving a modal form in a widget test: its controls by name, a key as the keyboard gives it,
// and the test's steps run in the form's own event loop once it shows.
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <functional>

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

// Runs drive in the form's own event loop once the form shows (call it from the form's shown
// hook); a form that drive leaves open is closed with closeCode, and leftOpen is told first.
template <typename TForm>
void DriveWhenShown(TForm& form, std::function<void(TForm&)> drive, int closeCode,
                    std::function<void()> leftOpen = {})
{
    QTimer::singleShot(0, &form, [drive = std::move(drive), leftOpen = std::move(leftOpen), closeCode,
                                  guard = QPointer<TForm>(&form)] {
        drive(*guard);
        if (guard && guard->isVisible()) {
            if (leftOpen)
                leftOpen();
            guard->done(closeCode);
        }
    });
}

} // namespace vinta::test
