#pragma once
// The filter drop-down of a grid column: the column's distinct shown texts with check boxes,
// "(Wszystkie)" to check or uncheck them all and "Wyczyść filtr" to drop the filter. Every
// change of a check mark filters the grid at once; Esc or a click outside closes it.
#include <QFrame>

class QCheckBox;
class QListView;
class QPushButton;

namespace vinta {

class TGridFilterModel;
class TGridFilterValues;

class TGridFilterPopup : public QFrame {
    Q_OBJECT

public:
    TGridFilterPopup(TGridFilterModel* model, int column, QWidget* parent = nullptr);

    int Column() const { return column_; }
    QCheckBox* AllBox() const { return allBox_; }
    QListView* List() const { return list_; }
    QPushButton* ClearButton() const { return clearButton_; }
    TGridFilterValues* Values() const { return values_; }

    // Shows the drop-down under the given rectangle (global coordinates), inside the screen.
    void ShowBelow(const QRect& anchor);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Apply();
    void ShowAllState();

    TGridFilterModel* model_;
    int column_;
    TGridFilterValues* values_;
    QCheckBox* allBox_;
    QListView* list_;
    QPushButton* clearButton_;
};

} // namespace vinta
