#pragma once
// Helpers of the grid tests: a shown grid over a test table, and what its pixels show.
#include "TestTableModel.h"
#include "ui/widgets/GridView.h"

#include <QImage>
#include <QStringList>

namespace vinta::test {

// A grid over a test table, shown at the given size and with its queued layout done.
struct TShownGrid {
    TTestTableModel model;
    TGridView view;
    bool exposed = false;

    explicit TShownGrid(std::vector<TTestRow> rows, QSize size = QSize(400, 300));
};

// Lets the grid finish what it queued (column widths, row heights, delayed layouts).
void Settle();

// The shown texts of a column, top to bottom.
QStringList ColumnTexts(const QAbstractItemModel& model, int column);

// A point on a caption, clear of its filter button.
QPoint CaptionPoint(const TGridView& view, int column);

// The bounds of what is drawn in the area: the pixels that differ clearly from the area's
// most frequent colour. Empty where nothing is drawn.
QRect InkBounds(const QImage& image, const QRect& area);

// The average colour of the area.
QColor AverageColour(const QImage& image, const QRect& area);

} // namespace vinta::test
