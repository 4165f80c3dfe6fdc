#include "ui/widgets/GridHeaderView.h"

#include "ui/widgets/GridFilterModel.h"
#include "ui/widgets/GridFilterPopup.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionHeader>

#include <algorithm>

namespace vinta {
namespace {

constexpr int kButtonSize = 13;
constexpr int kButtonGap = 3;
// A section narrower than this shows no filter button (its caption needs the room).
constexpr int kNarrowest = 3 * kButtonSize;

} // namespace

TGridHeaderView::TGridHeaderView(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setSectionsMovable(true);
    setHighlightSections(false);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setMouseTracking(true);
    connect(this, &QHeaderView::sectionResized, this, [this](int logicalIndex, int oldSize, int newSize) {
        if (mouseDown_)
            emit SectionSizedByUser(logicalIndex, oldSize, newSize);
    });
}

void TGridHeaderView::setModel(QAbstractItemModel* model)
{
    disconnect(filtersConnection_);
    QHeaderView::setModel(model);
    filterModel_ = qobject_cast<TGridFilterModel*>(model);
    if (filterModel_)
        filtersConnection_ = connect(filterModel_, &TGridFilterModel::FiltersChanged, viewport(),
                                     qOverload<>(&QWidget::update));
}

QRect TGridHeaderView::FilterButtonRect(int logicalIndex) const
{
    if (!filterModel_ || logicalIndex < 0 || logicalIndex >= count() || isSectionHidden(logicalIndex))
        return {};
    const int size = sectionSize(logicalIndex);
    if (size < kNarrowest)
        return {};
    const int left = sectionViewportPosition(logicalIndex);
    const int side = std::min(kButtonSize, viewport()->height() - 4);
    return {left + size - kButtonGap - side, (viewport()->height() - side) / 2, side, side};
}

TGridFilterPopup* TGridHeaderView::OpenFilterPopup(int logicalIndex)
{
    if (!filterModel_ || logicalIndex < 0 || logicalIndex >= count())
        return nullptr;
    if (popup_)
        popup_->close();
    popup_ = new TGridFilterPopup(filterModel_, logicalIndex, this);
    const int left = sectionViewportPosition(logicalIndex);
    const QRect section(viewport()->mapToGlobal(QPoint(left, 0)),
                        QSize(sectionSize(logicalIndex), viewport()->height()));
    popup_->ShowBelow(section);
    return popup_;
}

TGridFilterPopup* TGridHeaderView::FilterPopup() const
{
    return popup_;
}

void TGridHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    if (!rect.isValid())
        return;
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    initStyleOptionForIndex(&opt, logicalIndex);
    opt.rect = rect;
    // Ascending shows an arrow pointing up, as Windows grids do (Qt's default is the reverse).
    if (opt.sortIndicator == QStyleOptionHeader::SortDown)
        opt.sortIndicator = QStyleOptionHeader::SortUp;
    else if (opt.sortIndicator == QStyleOptionHeader::SortUp)
        opt.sortIndicator = QStyleOptionHeader::SortDown;
    const bool filtered = filterModel_ && filterModel_->IsFiltered(logicalIndex);

    painter->save();
    painter->setClipRect(rect);
    style()->drawControl(QStyle::CE_HeaderSection, &opt, painter, this);
    if (filtered) {
        QColor tint = palette().color(QPalette::Highlight);
        tint.setAlpha(48);
        painter->fillRect(rect.adjusted(1, 1, -1, -1), tint);
    }

    // Caption and sort arrow share what the filter button leaves.
    const QRect button = FilterButtonRect(logicalIndex);
    QStyleOptionHeader content = opt;
    if (button.isValid())
        content.rect.setRight(button.left() - 1);
    QFont captionFont = font();
    captionFont.setBold(filtered);
    painter->setFont(captionFont);
    content.fontMetrics = QFontMetrics(captionFont);
    QStyleOptionHeader label = content;
    label.rect = style()->subElementRect(QStyle::SE_HeaderLabel, &content, this);
    // The style leaves out the sort arrow's room from the label's rectangle.
    label.text = content.fontMetrics.elidedText(opt.text, Qt::ElideRight, label.rect.width());
    if (label.rect.isValid())
        style()->drawControl(QStyle::CE_HeaderLabel, &label, painter, this);
    if (opt.sortIndicator != QStyleOptionHeader::None) {
        QStyleOptionHeader arrow = content;
        arrow.rect = style()->subElementRect(QStyle::SE_HeaderArrow, &content, this);
        style()->drawPrimitive(QStyle::PE_IndicatorHeaderArrow, &arrow, painter, this);
    }
    if (button.isValid())
        DrawFilterButton(painter, button, filtered, hoverButton_ == logicalIndex);
    painter->restore();
}

void TGridHeaderView::DrawFilterButton(QPainter* painter, const QRect& button, bool filtered,
                                       bool hover) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    if (hover || filtered) {
        QColor face = palette().color(QPalette::Base);
        painter->setPen(palette().color(QPalette::Mid));
        painter->setBrush(face);
        painter->drawRoundedRect(QRectF(button).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    }
    // A funnel: a wide top narrowing to a short spout.
    const QRectF box = QRectF(button).adjusted(2.5, 3, -2.5, -2.5);
    const double cx = box.center().x();
    const double spout = std::max(1.0, box.width() / 6);
    QPainterPath funnel;
    funnel.moveTo(box.left(), box.top());
    funnel.lineTo(box.right(), box.top());
    funnel.lineTo(cx + spout, box.top() + box.height() * 0.5);
    funnel.lineTo(cx + spout, box.bottom());
    funnel.lineTo(cx - spout, box.bottom() - spout);
    funnel.lineTo(cx - spout, box.top() + box.height() * 0.5);
    funnel.closeSubpath();
    if (filtered) {
        painter->setPen(QPen(palette().color(QPalette::Highlight).darker(130), 1));
        painter->setBrush(palette().color(QPalette::Highlight));
    } else {
        painter->setPen(QPen(palette().color(hover ? QPalette::ButtonText : QPalette::Mid), 1));
        painter->setBrush(Qt::NoBrush);
    }
    painter->drawPath(funnel);
    painter->restore();
}

QSize TGridHeaderView::sectionSizeFromContents(int logicalIndex) const
{
    QSize size = QHeaderView::sectionSizeFromContents(logicalIndex);
    size.rwidth() += kButtonSize + kButtonGap;
    return size;
}

int TGridHeaderView::ButtonAt(const QPoint& position) const
{
    const int logical = logicalIndexAt(position);
    return logical >= 0 && FilterButtonRect(logical).contains(position) ? logical : -1;
}

void TGridHeaderView::mousePressEvent(QMouseEvent* event)
{
    // The release of a press that opened a drop-down goes to the drop-down, so the flag is
    // reset at every press.
    swallowRelease_ = false;
    const int logical = event->button() == Qt::LeftButton ? ButtonAt(event->position().toPoint()) : -1;
    if (logical < 0) {
        mouseDown_ = true;
        QHeaderView::mousePressEvent(event);
        return;
    }
    // The button opens the drop-down; the click must not sort or start a move.
    swallowRelease_ = true;
    event->accept();
    OpenFilterPopup(logical);
}

void TGridHeaderView::mouseMoveEvent(QMouseEvent* event)
{
    const int hover = event->buttons() == Qt::NoButton ? ButtonAt(event->position().toPoint()) : -1;
    if (hover != hoverButton_) {
        hoverButton_ = hover;
        viewport()->update();
    }
    QHeaderView::mouseMoveEvent(event);
}

void TGridHeaderView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->buttons() == Qt::NoButton)
        mouseDown_ = false;
    if (swallowRelease_) {
        swallowRelease_ = false;
        event->accept();
        return;
    }
    QHeaderView::mouseReleaseEvent(event);
}

void TGridHeaderView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click on a border fits the column to its contents.
    mouseDown_ = true;
    QHeaderView::mouseDoubleClickEvent(event);
    mouseDown_ = event->buttons() != Qt::NoButton;
}

void TGridHeaderView::leaveEvent(QEvent* event)
{
    if (hoverButton_ >= 0) {
        hoverButton_ = -1;
        viewport()->update();
    }
    QHeaderView::leaveEvent(event);
}

} // namespace vinta
