#pragma once
// A read-only grid over one data table: one selected row at a time, a row indicator, captions
// that sort on a click and filter through their buttons, movable and resizable columns that
// stretch in fixed proportions until the user sizes one, rows that grow to show wrapped text,
// and "<Brak danych do pokazania>" while it shows no rows.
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
    // past the list takes the proportion 100. This holds until the user resizes a column.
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
