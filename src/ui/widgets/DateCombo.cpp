#include "ui/widgets/DateCombo.h"

namespace vinta {

TDateCombo::TDateCombo(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
}

void TDateCombo::showPopup()
{
    emit PopupRequested();
}

} // namespace vinta
