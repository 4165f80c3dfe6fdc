#include "ui/widgets/RowIndicatorHeader.h"

#include <QItemSelectionModel>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionHeader>

namespace vinta {

TRowIndicatorHeader::TRowIndicatorHeader(QWidget* parent) : QHeaderView(Qt::Vertical, parent)
{
    setSectionResizeMode(QHeaderView::Fixed);
    setSectionsClickable(true);
    setHighlightSections(false);
}

int TRowIndicatorHeader::MarkedRow() const
{
    const QItemSelectionModel* selection = selectionModel();
    if (!selection)
        return -1;
    const QModelIndex current = selection->currentIndex();
    return current.isValid() ? current.row() : -1;
}

QSize TRowIndicatorHeader::sizeHint() const
{
    return {kWidth, defaultSectionSize()};
}

QSize TRowIndicatorHeader::sectionSizeFromContents(int) const
{
    return {kWidth, defaultSectionSize()};
}

void TRowIndicatorHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.rect = rect;
    opt.section = logicalIndex;
    opt.position = QStyleOptionHeader::Middle;
    style()->drawControl(QStyle::CE_HeaderSection, &opt, painter, this);
    if (logicalIndex != MarkedRow())
        return;
    // A small solid triangle pointing at the row.
    const double height = std::min(8.0, rect.height() - 4.0);
    const double width = height / 2 + 1;
    const QPointF centre = QRectF(rect).center();
    QPainterPath arrow;
    arrow.moveTo(centre.x() - width / 2, centre.y() - height / 2);
    arrow.lineTo(centre.x() + width / 2, centre.y());
    arrow.lineTo(centre.x() - width / 2, centre.y() + height / 2);
    arrow.closeSubpath();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    painter->setBrush(palette().color(QPalette::ButtonText));
    painter->drawPath(arrow);
    painter->restore();
}

} // namespace vinta
