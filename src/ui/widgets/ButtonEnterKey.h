#pragma once
// Enter and the number pad's Enter press the button that has the keyboard focus in a window, as
// Space does: a push button or a tool button, never a check box or a radio button. Only a key
// that no control has used comes here, so Enter in an edit box or on a radio button still does
// whatever the window does with it (in a window without a default button: nothing).
//
// Buttons keep autoDefault off: a dialog would otherwise make its first such button the default
// one, and Enter anywhere in it would press that button.
#include <QObject>

class QWidget;

namespace vinta {

class TButtonEnterKey : public QObject {
public:
    // Watches the window's keys; owned by the window.
    explicit TButtonEnterKey(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* window_;
};

} // namespace vinta
