#include "platform/FormKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QVariant>
#include <QWidget>

namespace vinta {
namespace {

const char* const kHelpContextProperty = "helpContext";
const char* const kOwnerProperty = "componentOwner";

// Virtual-key codes beyond letters, digits and function keys.
constexpr int VK_BACK = 0x08, VK_TAB = 0x09, VK_CLEAR = 0x0C, VK_RETURN = 0x0D, VK_SHIFT = 0x10,
              VK_CONTROL = 0x11, VK_MENU = 0x12, VK_PAUSE = 0x13, VK_CAPITAL = 0x14, VK_ESCAPE = 0x1B,
              VK_SPACE = 0x20, VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24,
              VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_SNAPSHOT = 0x2C,
              VK_INSERT = 0x2D, VK_DELETE = 0x2E, VK_LWIN = 0x5B, VK_APPS = 0x5D, VK_NUMPAD0 = 0x60,
              VK_MULTIPLY = 0x6A, VK_ADD = 0x6B, VK_SUBTRACT = 0x6D, VK_DECIMAL = 0x6E, VK_DIVIDE = 0x6F,
              VK_NUMLOCK = 0x90, VK_SCROLL = 0x91, VK_OEM_1 = 0xBA, VK_OEM_PLUS = 0xBB, VK_OEM_COMMA = 0xBC,
              VK_OEM_MINUS = 0xBD, VK_OEM_PERIOD = 0xBE, VK_OEM_2 = 0xBF, VK_OEM_3 = 0xC0, VK_OEM_4 = 0xDB,
              VK_OEM_5 = 0xDC, VK_OEM_6 = 0xDD, VK_OEM_7 = 0xDE;

// The key of the number pad, where Qt marks it with the keypad modifier.
int KeypadCode(int qtKey)
{
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return VK_NUMPAD0 + (qtKey - Qt::Key_0);
    switch (qtKey) {
    case Qt::Key_Asterisk: return VK_MULTIPLY;
    case Qt::Key_Plus: return VK_ADD;
    case Qt::Key_Minus: return VK_SUBTRACT;
    case Qt::Key_Period:
    case Qt::Key_Comma: return VK_DECIMAL;
    case Qt::Key_Slash: return VK_DIVIDE;
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Clear: return VK_CLEAR;
    default: return 0;
    }
}

// The character keys by the key that carries them on the US and Polish programmer's layouts:
// a shifted character, or a Polish letter typed with AltGr, gives its key's code.
int CharacterCode(int qtKey)
{
    switch (qtKey) {
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_Asterisk: return '8';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return VK_OEM_1;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return VK_OEM_PLUS;
    case Qt::Key_Comma:
    case Qt::Key_Less: return VK_OEM_COMMA;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return VK_OEM_MINUS;
    case Qt::Key_Period:
    case Qt::Key_Greater: return VK_OEM_PERIOD;
    case Qt::Key_Slash:
    case Qt::Key_Question: return VK_OEM_2;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return VK_OEM_3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return VK_OEM_4;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return VK_OEM_5;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return VK_OEM_6;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return VK_OEM_7;
    case 0x104: return 'A'; // Ą
    case 0x106: return 'C'; // Ć
    case 0x118: return 'E'; // Ę
    case 0x141: return 'L'; // Ł
    case 0x143: return 'N'; // Ń
    case 0xD3: return 'O';  // Ó
    case 0x15A: return 'S'; // Ś
    case 0x179: return 'X'; // Ź
    case 0x17B: return 'Z'; // Ż
    default: return 0;
    }
}

int KeyCode(int qtKey)
{
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return '0' + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return VK_F1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Clear: return VK_CLEAR;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Print: return VK_SNAPSHOT;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Meta:
    case Qt::Key_Super_L: return VK_LWIN;
    case Qt::Key_Menu: return VK_APPS;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    default: return CharacterCode(qtKey);
    }
}

} // namespace

TFormKeys::TFormKeys(QWidget* form) : QObject(form), form_(form)
{
    // Key preview needs each key press before its receiver and the receiver's own filters: only
    // the application's filters come that early.
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

TFormKeys::~TFormKeys()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

TFormKeys* TFormKeys::Of(QWidget* form)
{
    if (!form || !form->isWindow())
        return nullptr;
    for (QObject* child : form->children()) {
        if (auto* keys = dynamic_cast<TFormKeys*>(child))
            return keys;
    }
    return new TFormKeys(form);
}

int TFormKeys::VirtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers)
{
    if (modifiers.testFlag(Qt::KeypadModifier)) {
        if (const int code = KeypadCode(qtKey))
            return code;
    }
    return KeyCode(qtKey);
}

bool TFormKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyRelease) {
        lastEvent_ = nullptr;
        return false;
    }
    if (event->type() != QEvent::KeyPress || !OnKeyDown)
        return false;
    auto* receiver = qobject_cast<QWidget*>(watched);
    if (!receiver || receiver->window() != form_ || (!KeyPreview && receiver != form_))
        return false;
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    if (IsSameKeyPassedOn(keyEvent, receiver)) {
        lastReceiver_ = receiver;
        return false;
    }
    lastEvent_ = keyEvent;
    lastReceiver_ = receiver;
    lastQtKey_ = keyEvent->key();
    lastModifiers_ = keyEvent->modifiers();
    lastTimestamp_ = keyEvent->timestamp();

    int key = VirtualKeyCode(keyEvent->key(), keyEvent->modifiers());
    if (key == 0)
        return false;
    // A handler that fails or sets the key to 0 uses the key up. Another code than the one
    // pressed still hands the control the key that was pressed.
    if (RunKeyDown(key, keyEvent->modifiers() & kShiftState) && key != 0)
        return false;
    event->accept();
    return true;
}

// Qt offers a key that a control ignores to the control's parents, one after another, and
// some controls hand a key to an inner widget: the same event then comes again for a widget
// related to the last one. A key release always lies between two presses of the keyboard.
bool TFormKeys::IsSameKeyPassedOn(const QKeyEvent* key, QWidget* receiver) const
{
    if (key != lastEvent_ || key->key() != lastQtKey_ || key->modifiers() != lastModifiers_
        || key->timestamp() != lastTimestamp_)
        return false;
    const auto* last = qobject_cast<const QWidget*>(lastReceiver_.data());
    return last && (receiver == last || receiver->isAncestorOf(last) || last->isAncestorOf(receiver));
}

bool TFormKeys::RunKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // A copy, so that a handler may set another handler while it runs.
    const TKeyEvent handler = OnKeyDown;
    QPointer<QWidget> form = form_;
    bool completed = false;
    const std::function<void()> run = [&] {
        handler(form.data(), key, shift);
        completed = true;
    };
    if (RunHandler) {
        const auto runHandler = RunHandler;
        runHandler(run);
    } else {
        run();
    }
    return completed && form;
}

std::int32_t HelpContext(const QObject* object)
{
    return object ? object->property(kHelpContextProperty).toInt() : 0;
}

void SetHelpContext(QObject* object, std::int32_t context)
{
    object->setProperty(kHelpContextProperty, context);
}

QObject* ComponentOwner(const QWidget* control)
{
    if (!control)
        return nullptr;
    const QVariant marked = control->property(kOwnerProperty);
    if (marked.isValid())
        return marked.value<QPointer<QObject>>().data();
    if (control->isWindow())
        return control->parent();
    const QWidget* part = control;
    while (part->objectName().startsWith(QLatin1String("qt_")) && part->parentWidget() && !part->isWindow())
        part = part->parentWidget();
    if (part != control)
        return const_cast<QWidget*>(part);
    return control->window();
}

void SetComponentOwner(QWidget* inner, QObject* owner)
{
    inner->setProperty(kOwnerProperty, QVariant::fromValue(QPointer<QObject>(owner)));
}

} // namespace vinta
