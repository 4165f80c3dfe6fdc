#pragma once
// Draws a grid cell's text as plain text (markup and "&" show as they are), wrapped at word
// boundaries; a line that still does not fit, and the last line where the lines run out, end
// with an ellipsis, and only such a cut cell shows its whole text as a tooltip.
#include <QStringList>
#include <QStyledItemDelegate>

namespace vinta {

// A cell's text as laid out for drawing.
struct TCellLines {
    QStringList lines;
    // Some of the text is not shown: a line was elided or lines were left out.
    bool cut = false;
};

class TGridDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    // Room around the text inside a cell.
    static constexpr int kHorizontalMargin = 3;
    static constexpr int kVerticalMargin = 2;
    // A row grows to show at most this many lines of a cell.
    static constexpr int kMaxLines = 6;

    using QStyledItemDelegate::QStyledItemDelegate;

    // The text wrapped to the width, in at most maxLines lines.
    static TCellLines LayOut(const QString& text, const QFont& font, int width, int maxLines);
    // The height of a cell that shows the given number of lines.
    static int CellHeight(const QFont& font, int lines);

    // How the cell's text is laid out in the option's rectangle.
    TCellLines CellLines(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    // The whole text where the cell cuts it, otherwise empty.
    QString ToolTipText(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    // The height that shows the whole text at the option's width (capped at kMaxLines).
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
};

} // namespace vinta
