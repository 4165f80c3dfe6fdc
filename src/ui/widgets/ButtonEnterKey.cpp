#include "ui/widgets/ButtonEnterKey.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QKeyEvent>
#include <QRadioButton>
#include <QWidget>

namespace vinta {
namespace {

// Either Enter key, the number pad's marked as such, with no other modifier held.
bool IsEnter(int key, Qt::KeyboardModifiers modifiers)
{
    return (key == Qt::Key_Return || key == Qt::Key_Enter) && (modifiers & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

TButtonEnterKey::TButtonEnterKey(QWidget* window) : QObject(window), window_(window)
{
    window_->installEventFilter(this);
}

bool TButtonEnterKey::eventFilter(QObject* watched, QEvent* event)
{
    // A key the focused control left unused travels up to the window.
    if (watched != window_ || event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!IsEnter(key->key(), key->modifiers()) || key->isAutoRepeat())
        return false;
    auto* button = qobject_cast<QAbstractButton*>(window_->focusWidget());
    if (button == nullptr || qobject_cast<QCheckBox*>(button) != nullptr ||
        qobject_cast<QRadioButton*>(button) != nullptr || !button->isEnabled() || !button->isVisible())
        return false;
    button->click();
    return true;
}

} // namespace vinta
