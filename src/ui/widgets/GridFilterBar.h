#pragma once
// The bar under a grid that has a filter, so that a filter never hides rows unseen: a cross that
// clears the filter ("Wyczyść filtr"), a check box that switches it off and on again, and the
// filter in words beside it, for example
//     Czas zapisu = "2024.01.05 10:00:00" i Dział = "Nabiał" lub "Pieczywo"
// The bar shows while the grid has a filter, switched on or off, and hides when it has none.
#include <QFrame>
#include <QPointer>

class QCheckBox;
class QHeaderView;
class QToolButton;

namespace vinta {

class TGridFilterModel;
class TGridView;

class TGridFilterBar : public QFrame {
    Q_OBJECT

public:
    explicit TGridFilterBar(QWidget* parent = nullptr);

    // The grid whose filter the bar shows; it stands under it in the same container.
    void SetView(TGridView* view);

    QToolButton* ClearButton() const { return clearButton_; }
    QCheckBox* SwitchBox() const { return switchBox_; }
    // The filter in words, whole (the check box may show it cut to its width).
    QString Words() const { return words_; }

    // A model's filters in words: the columns in the order the header shows them (model order
    // without a header), each as its caption, " = " and its allowed texts in quotes joined by
    // " lub ", the columns joined by " i ". Past ten texts a column ends with " lub jeszcze N
    // wartości"; a column that allows no text says so. Empty where there is no filter.
    static QString FilterWords(const TGridFilterModel& model, const QHeaderView* header);

    static QString ClearText();

protected:
    void changeEvent(QEvent* event) override;

private:
    void ShowFilter();

    QPointer<TGridView> view_;
    QToolButton* clearButton_;
    QCheckBox* switchBox_;
    QString words_;
    QList<QMetaObject::Connection> connections_;
};

} // namespace vinta
