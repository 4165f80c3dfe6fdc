#include "ui/widgets/DateCombo.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>

namespace vinta {
namespace {

// What a screen reader sees of the field: a drop-down named as any widget is (its own name or
// its label's), with the typed date as its value. Qt's own combo box interface on Linux names
// an editable combo box by its text, which would read the date twice and never its label.
class TDateComboAccessible : public QAccessibleWidget {
public:
    explicit TDateComboAccessible(TDateCombo* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return static_cast<TDateCombo*>(widget())->lineEdit()->text();
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override { return QStringList(showMenuAction()) + QAccessibleWidget::actionNames(); }

    void doAction(const QString& action) override
    {
        if (action == showMenuAction())
            static_cast<TDateCombo*>(widget())->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }
};

QAccessibleInterface* DateComboAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(TDateCombo::staticMetaObject.className()) && object != nullptr &&
        object->isWidgetType())
        return new TDateComboAccessible(static_cast<TDateCombo*>(object));
    return nullptr;
}

} // namespace

TDateCombo::TDateCombo(QWidget* parent) : QComboBox(parent)
{
    static const bool described = [] {
        QAccessible::installFactory(DateComboAccessible);
        return true;
    }();
    (void)described;
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
}

void TDateCombo::showPopup()
{
    emit PopupRequested();
}

} // namespace vinta
