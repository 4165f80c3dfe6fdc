#pragma once
// The editable field and drop-down button of a date editor. A combo box gives the look and the
// keys of a drop-down field (F4 and Alt+Down open it); the drop-down itself is the editor's
// calendar, so opening only asks for it. Screen readers read it by its name, with the date as
// its value.
#include <QComboBox>

namespace vinta {

class TDateCombo : public QComboBox {
    Q_OBJECT

public:
    explicit TDateCombo(QWidget* parent = nullptr);

    void showPopup() override;

signals:
    void PopupRequested();
};

} // namespace vinta
