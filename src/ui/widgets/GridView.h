#pragma once
// A read-only grid over one data table: one selected row at a time, a row indicator, captions
// that sort on a click and filter through their buttons, movable and resizable columns that
// always fill the view's width exactly, rows that grow to show wrapped text, and
// "<Brak danych do pokazania>" while it shows no rows.
//
// The columns share the width in proportions: the ones given first, then the widths the user
// left. A column the user sizes takes what it gains from its right-hand neighbour, or gives it
// what it loses, so the total stays the view's width and no horizontal scroll bar is needed;
// the last column's right border is the view's edge. Sized wider or narrower, the view keeps
// the proportions.
//
// The view always shows its own filter model; setModel() and SetSourceModel() put a table
// model under it. Row heights are worked out for the rows on screen only (after scrolling,
// resizing or a change of the data), so a table of 100,000 rows costs no more than a page.
#include <QList>
#include <QTableView>

namespace vinta {

class TGridDelegate;
class TGridFilterModel;
class TGridHeaderView;
class TRowIndicatorHeader;

class TGridView : public QTableView {
    Q_OBJECT

public:
    explicit TGridView(QWidget* parent = nullptr);

    static QString EmptyText();

    void SetSourceModel(QAbstractItemModel* model);
    void setModel(QAbstractItemModel* model) override;
    TGridFilterModel* FilterModel() const { return filterModel_; }
    TGridHeaderView* GridHeader() const { return header_; }
    TRowIndicatorHeader* RowIndicator() const { return indicator_; }
    TGridDelegate* GridDelegate() const { return delegate_; }

    // The columns (by model column) share the view's width in these proportions; a column
    // past the list takes the proportion 100. A column the user sizes sets new proportions: the
    // widths then shown.
    void SetColumnProportions(QList<int> proportions);
    bool ColumnsSizedByUser() const { return sizedByUser_; }

    // The height a row needs to show its cells' wrapped text.
    int RowHeightFor(int row) const;
    // Gives the rows on screen the heights they need; runs by itself after each change.
    void ResizeVisibleRows();
    // The tooltip the cell shows: its whole text where the cell cuts it, otherwise empty.
    QString CellToolTip(const QModelIndex& index) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void StretchColumns();
    void ShareUserResize(int logical, int oldSize, int newSize);
    // The next shown column to the right of a column, in the order shown; -1 for the last.
    int RightNeighbour(int logical) const;
    void ScheduleLayout();
    void UpdateDefaultRowHeight();

    TGridFilterModel* filterModel_;
    TGridHeaderView* header_;
    TRowIndicatorHeader* indicator_;
    TGridDelegate* delegate_;
    QList<int> proportions_;
    bool sizedByUser_ = false;
    bool stretching_ = false;
    bool layoutPending_ = false;
};

} // namespace vinta
