#pragma once
// What a form of this program offers its components beyond a Qt window: a key-down event that
// can see every key pressed in any of its controls before the control does (key preview), the
// help topic numbers of the form and its controls, and the owner of each control.
#include <QObject>
#include <QPointer>
#include <Qt>

#include <cstdint>
#include <functional>

class QKeyEvent;
class QWidget;

namespace vinta {

// Virtual-key codes of the keys that the program's handlers name.
inline constexpr int VK_F1 = 0x70;

// The modifier keys that a key-down handler is told of.
inline constexpr Qt::KeyboardModifiers kShiftState = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;

// A key-down handler: the sender (the form), the virtual-key code, which the handler may change
// (0: the key is used up and no control sees it), and the modifier keys held (Shift, Control,
// Alt).
using TKeyEvent = std::function<void(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift)>;

// Owned by its form (a top-level widget): create it with the form as parent, or let Of create
// it. With key preview on, the form's key-down handler runs for each key press with a
// virtual-key code that Qt delivers to the form or to any of its controls, once per press,
// before the control; keys of other windows (pop-ups, dialogs) are not the form's. A key that
// is the shortcut of an action never comes here: Qt runs shortcuts before it delivers keys.
class TFormKeys : public QObject {
public:
    explicit TFormKeys(QWidget* form);
    ~TFormKeys() override;

    // The form's key-down handler; empty for none.
    TKeyEvent OnKeyDown;
    // On: the handler sees every key before the focused control. Off: only the keys that reach
    // the form itself. A plain field.
    bool KeyPreview = false;
    // Runs the handler so that a failure that escapes it is reported (the form sets the
    // application's error report here); the key is then used up. Empty: the handler runs as it
    // is.
    std::function<void(const std::function<void()>& handler)> RunHandler;

    QWidget* Form() const { return form_; }

    // The key-down part of the form: the one it already has, or a new one. Null where form is
    // no top-level widget.
    static TFormKeys* Of(QWidget* form);

    // The virtual-key code of a Qt key (with the keypad modifier for the number pad), 0 for a
    // key that has none.
    static int VirtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool IsSameKeyPassedOn(const QKeyEvent* key, QWidget* receiver) const;
    bool RunKeyDown(int& key, Qt::KeyboardModifiers shift);

    QWidget* form_;
    // The last key press handled, to know it again while Qt passes it from the control to its
    // parents (or a control hands it to an inner widget).
    const QKeyEvent* lastEvent_ = nullptr;
    QPointer<QObject> lastReceiver_;
    int lastQtKey_ = 0;
    Qt::KeyboardModifiers lastModifiers_;
    quint64 lastTimestamp_ = 0;
};

// The help topic number of a form or control: the dynamic property "helpContext" (a .ui file
// can store it), 0 meaning none.
std::int32_t HelpContext(const QObject* object);
void SetHelpContext(QObject* object, std::int32_t context);

// The component that owns a control (not its parent container). A composite control marks its
// inner widgets with SetComponentOwner; an inner widget that Qt makes itself (named "qt_...") is
// owned by the nearest ancestor that is not one; any other control, such as one that a form's
// .ui file places, is owned by its form.
QObject* ComponentOwner(const QWidget* control);
void SetComponentOwner(QWidget* inner, QObject* owner);

} // namespace vinta
