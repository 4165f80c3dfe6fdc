#include "ui/widgets/GridFilterPopup.h"
#include "ui/widgets/PopupPlacement.h"

#include "ui/widgets/ButtonEnterKey.h"
#include "ui/widgets/GridFilterModel.h"
#include "ui/widgets/GridFilterValues.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace vinta {
namespace {

constexpr int kMinimumWidth = 180;
constexpr int kVisibleRows = 12;

} // namespace

TGridFilterPopup::TGridFilterPopup(TGridFilterModel* model, int column, QWidget* parent)
    : QFrame(parent, Qt::Popup),
      model_(model),
      column_(column)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameStyle(QFrame::Box | QFrame::Plain);
    const QString caption = model_->headerData(column_, Qt::Horizontal, Qt::DisplayRole).toString();
    setAccessibleName(QStringLiteral("Filtr kolumny %1").arg(caption));

    const QSet<QString> allowed = model_->AllowedTexts(column_);
    values_ = new TGridFilterValues(model_->DistinctTexts(column_),
                                    model_->HasFilter(column_) ? &allowed : nullptr, this);

    allBox_ = new QCheckBox(QStringLiteral("(Wszystkie)"), this);
    allBox_->setTristate(true);
    list_ = new QListView(this);
    list_->setModel(values_);
    list_->setUniformItemSizes(true);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setTextElideMode(Qt::ElideRight);
    list_->setAccessibleName(QStringLiteral("Wartości kolumny %1").arg(caption));
    if (values_->rowCount() > 0)
        list_->setCurrentIndex(values_->index(0));
    clearButton_ = new QPushButton(QStringLiteral("Wyczyść filtr"), this);
    clearButton_->setAutoDefault(false);
    clearButton_->setEnabled(model_->HasFilter(column_));
    // Enter on the focused button presses it; elsewhere it closes the drop-down.
    new TButtonEnterKey(this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(clearButton_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(allBox_);
    layout->addWidget(list_, 1);
    layout->addLayout(buttons);

    connect(values_, &TGridFilterValues::CheckedChanged, this, [this] {
        ShowAllState();
        Apply();
    });
    connect(allBox_, &QCheckBox::clicked, this,
            [this] { values_->SetAllChecked(values_->CheckedCount() != values_->rowCount()); });
    connect(clearButton_, &QPushButton::clicked, this, [this] {
        model_->ClearColumnFilter(column_);
        close();
    });
    ShowAllState();
    setFocusProxy(list_);
}

void TGridFilterPopup::ShowBelow(const QRect& anchor)
{
    const int rows = std::clamp(values_->rowCount(), 1, kVisibleRows);
    const int rowHeight =
        values_->rowCount() > 0 ? list_->sizeHintForRow(0) : fontMetrics().height() + 4;
    list_->setFixedHeight(rows * rowHeight + 2 * list_->frameWidth());
    resize(std::max(anchor.width(), kMinimumWidth), sizeHint().height());

    move(PopupPositionBelow(anchor, size()));
    show();
    list_->setFocus(Qt::PopupFocusReason);
}

void TGridFilterPopup::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        close();
        return;
    default:
        QFrame::keyPressEvent(event);
    }
}

void TGridFilterPopup::Apply()
{
    if (values_->CheckedCount() == values_->rowCount())
        model_->ClearColumnFilter(column_);
    else
        model_->SetColumnFilter(column_, values_->CheckedTexts());
    clearButton_->setEnabled(model_->HasFilter(column_));
}

void TGridFilterPopup::ShowAllState()
{
    const int checked = values_->CheckedCount();
    allBox_->setCheckState(checked == 0 && values_->rowCount() > 0 ? Qt::Unchecked
                           : checked == values_->rowCount()        ? Qt::Checked
                                                                   : Qt::PartiallyChecked);
}

} // namespace vinta
