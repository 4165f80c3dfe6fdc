#pragma once
// The caption row of a grid: sorts on a click, moves and resizes columns, and carries a filter
// button in each section. A filtered column shows it with a tinted section, a bold caption and
// a filled filter button.
#include <QHeaderView>
#include <QPointer>

namespace vinta {

class TGridFilterModel;
class TGridFilterPopup;

class TGridHeaderView : public QHeaderView {
    Q_OBJECT

public:
    explicit TGridHeaderView(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;

    // The filter button of a section in the header's viewport coordinates; empty where the
    // section is too narrow for one or there is no filter model.
    QRect FilterButtonRect(int logicalIndex) const;
    // Opens the filter drop-down of a column, as a click on its button does, and returns it.
    TGridFilterPopup* OpenFilterPopup(int logicalIndex);
    // The open drop-down, or null.
    TGridFilterPopup* FilterPopup() const;

signals:
    // The user changed a column's width with the mouse (a drag or a double click on a border).
    void SectionSizedByUser(int logicalIndex, int oldSize, int newSize);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    int ButtonAt(const QPoint& position) const;
    void DrawFilterButton(QPainter* painter, const QRect& button, bool filtered, bool hover) const;

    QPointer<TGridFilterModel> filterModel_;
    QPointer<TGridFilterPopup> popup_;
    QMetaObject::Connection filtersConnection_;
    int hoverButton_ = -1;
    bool swallowRelease_ = false;
    // A mouse button is down on the captions: a width that changes now is the user's.
    bool mouseDown_ = false;
};

} // namespace vinta
