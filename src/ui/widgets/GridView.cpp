#include "ui/widgets/GridView.h"

#include "ui/widgets/GridDelegate.h"
#include "ui/widgets/GridFilterModel.h"
#include "ui/widgets/GridHeaderView.h"
#include "ui/widgets/RowIndicatorHeader.h"

#include <QEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <utility>
#include <vector>

namespace vinta {
namespace {

constexpr int kDefaultProportion = 100;

} // namespace

TGridView::TGridView(QWidget* parent)
    : QTableView(parent),
      filterModel_(new TGridFilterModel(this)),
      header_(new TGridHeaderView(this)),
      indicator_(new TRowIndicatorHeader(this)),
      delegate_(new TGridDelegate(this))
{
    setHorizontalHeader(header_);
    setVerticalHeader(indicator_);
    setItemDelegate(delegate_);
    QTableView::setModel(filterModel_);

    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(true);
    setTextElideMode(Qt::ElideRight);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);

    // No sort at first: the rows show in the table's order until a caption is clicked; a
    // third click on the same caption returns to that order.
    header_->setSortIndicatorClearable(true);
    header_->setSortIndicator(-1, Qt::AscendingOrder);
    setSortingEnabled(true);
    // The columns always fill the width exactly (StretchColumns), so there is nothing to scroll
    // sideways.
    header_->setStretchLastSection(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    UpdateDefaultRowHeight();

    connect(header_, &QHeaderView::sectionResized, this, &TGridView::ScheduleLayout);
    connect(header_, &TGridHeaderView::SectionSizedByUser, this, &TGridView::ShareUserResize);
    connect(header_, &QHeaderView::sectionCountChanged, this, &TGridView::ScheduleLayout);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &TGridView::ScheduleLayout);
    connect(filterModel_, &QAbstractItemModel::modelReset, this, &TGridView::ScheduleLayout);
    connect(filterModel_, &QAbstractItemModel::layoutChanged, this, &TGridView::ScheduleLayout);
    connect(filterModel_, &QAbstractItemModel::rowsInserted, this, &TGridView::ScheduleLayout);
    connect(filterModel_, &QAbstractItemModel::rowsRemoved, this, &TGridView::ScheduleLayout);
    connect(filterModel_, &QAbstractItemModel::dataChanged, this, &TGridView::ScheduleLayout);
}

QString TGridView::EmptyText()
{
    return QStringLiteral("<Brak danych do pokazania>");
}

void TGridView::SetSourceModel(QAbstractItemModel* model)
{
    filterModel_->setSourceModel(model);
    ScheduleLayout();
}

void TGridView::setModel(QAbstractItemModel* model)
{
    if (model == filterModel_)
        QTableView::setModel(model);
    else
        SetSourceModel(model);
}

void TGridView::SetColumnProportions(QList<int> proportions)
{
    proportions_ = std::move(proportions);
    sizedByUser_ = false;
    StretchColumns();
}

int TGridView::RightNeighbour(int logical) const
{
    for (int visual = header_->visualIndex(logical) + 1; visual < header_->count(); ++visual) {
        const int next = header_->logicalIndex(visual);
        if (!header_->isSectionHidden(next))
            return next;
    }
    return -1;
}

void TGridView::ShareUserResize(int logical, int oldSize, int newSize)
{
    // The sizes set here come back through the same signal.
    if (stretching_)
        return;
    stretching_ = true;
    const int neighbour = RightNeighbour(logical);
    if (neighbour < 0) {
        // The last column ends at the view's edge: its right border does not move.
        header_->resizeSection(logical, oldSize);
    } else {
        // The neighbour gives what the column gains, down to its narrowest, and no more.
        const int room = header_->sectionSize(neighbour) - header_->minimumSectionSize();
        const int gain = std::min(newSize - oldSize, std::max(0, room));
        if (oldSize + gain != newSize)
            header_->resizeSection(logical, oldSize + gain);
        header_->resizeSection(neighbour, header_->sectionSize(neighbour) - gain);
        // The widths shown become the proportions.
        if (proportions_.size() < header_->count())
            proportions_.resize(header_->count(), kDefaultProportion);
        for (int column = 0; column < header_->count(); ++column) {
            if (!header_->isSectionHidden(column))
                proportions_[column] = header_->sectionSize(column);
        }
        sizedByUser_ = true;
    }
    stretching_ = false;
}

void TGridView::StretchColumns()
{
    if (stretching_)
        return;
    struct TShare {
        int logical;
        int weight;
    };
    std::vector<TShare> shares;
    long long total = 0;
    for (int visual = 0; visual < header_->count(); ++visual) {
        const int logical = header_->logicalIndex(visual);
        if (header_->isSectionHidden(logical))
            continue;
        const int weight =
            logical < proportions_.size() ? std::max(1, proportions_[logical]) : kDefaultProportion;
        shares.push_back({logical, weight});
        total += weight;
    }
    const int width = viewport()->width();
    if (shares.empty() || width <= 0)
        return;
    stretching_ = true;
    long long sum = 0;
    int used = 0;
    for (const TShare& share : shares) {
        sum += share.weight;
        // Rounded running ends, so that the widths add up to the viewport exactly.
        const int end = static_cast<int>((width * sum + total / 2) / total);
        header_->resizeSection(share.logical, std::max(1, end - used));
        used = end;
    }
    stretching_ = false;
}

void TGridView::ScheduleLayout()
{
    if (layoutPending_)
        return;
    layoutPending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            layoutPending_ = false;
            StretchColumns();
            ResizeVisibleRows();
        },
        Qt::QueuedConnection);
}

void TGridView::UpdateDefaultRowHeight()
{
    const int height = TGridDelegate::CellHeight(font(), 1) + (showGrid() ? 1 : 0);
    indicator_->setMinimumSectionSize(std::min(indicator_->minimumSectionSize(), height));
    indicator_->setDefaultSectionSize(height);
}

int TGridView::RowHeightFor(int row) const
{
    const int grid = showGrid() ? 1 : 0;
    int height = indicator_->defaultSectionSize();
    const QAbstractItemModel* shown = model();
    if (!shown)
        return height;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    for (int column = 0; column < shown->columnCount(); ++column) {
        if (isColumnHidden(column))
            continue;
        const QModelIndex index = shown->index(row, column);
        option.rect = QRect(0, 0, columnWidth(column) - grid, height);
        QAbstractItemDelegate* delegate = itemDelegateForIndex(index);
        height = std::max(height, delegate->sizeHint(option, index).height() + grid);
    }
    return height;
}

void TGridView::ResizeVisibleRows()
{
    const QAbstractItemModel* shown = model();
    const int rows = shown ? shown->rowCount() : 0;
    const int first = rowAt(0);
    if (rows == 0 || first < 0)
        return;
    QScrollBar* scroll = verticalScrollBar();
    // A view scrolled to the end stays there: the rows that fill its last page are sized too.
    const bool atEnd = scroll->maximum() > 0 && scroll->value() == scroll->maximum();
    std::vector<std::pair<int, int>> changes;
    const auto size = [&](int row, int& reach) {
        if (isRowHidden(row))
            return;
        const int height = RowHeightFor(row);
        if (height != rowHeight(row))
            changes.emplace_back(row, height);
        reach += height;
    };
    const int bottom = viewport()->height();
    int y = rowViewportPosition(first);
    for (int row = first; row < rows && y < bottom; ++row)
        size(row, y);
    if (atEnd) {
        int height = 0;
        for (int row = rows - 1; row >= 0 && height < bottom; --row)
            size(row, height);
    }
    if (changes.empty())
        return;
    // With updates off the header does not look up each section's position on every resize.
    indicator_->setUpdatesEnabled(false);
    for (const auto& [row, height] : changes)
        setRowHeight(row, height);
    indicator_->setUpdatesEnabled(true);
    updateGeometries();
    if (atEnd)
        scroll->setValue(scroll->maximum());
    viewport()->update();
}

QString TGridView::CellToolTip(const QModelIndex& index) const
{
    if (!index.isValid())
        return {};
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    return delegate_->ToolTipText(option, index);
}

void TGridView::resizeEvent(QResizeEvent* event)
{
    // Called for the view's and the viewport's resizes alike (a scroll bar coming or going).
    QTableView::resizeEvent(event);
    StretchColumns();
    ScheduleLayout();
}

void TGridView::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    const QAbstractItemModel* shown = model();
    if (shown && shown->rowCount(rootIndex()) > 0)
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::PlaceholderText));
    const QRect room = viewport()->rect().adjusted(4, 6, -4, 0);
    painter.drawText(room, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                     fontMetrics().elidedText(EmptyText(), Qt::ElideRight, room.width()));
}

void TGridView::changeEvent(QEvent* event)
{
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        UpdateDefaultRowHeight();
        ScheduleLayout();
    }
}

} // namespace vinta
