#include "ui/widgets/GridFilterBar.h"

#include "ui/widgets/GridFilterModel.h"
#include "ui/widgets/GridView.h"

#include <QCheckBox>
#include <QCollator>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QResizeEvent>
#include <QStyle>
#include <QToolButton>

#include <algorithm>
#include <vector>

namespace vinta {
namespace {

// The texts a column's words list before they count the rest.
constexpr int kListedTexts = 10;

// A check box whose text is cut with an ellipsis to the width the bar leaves it (its wanted width
// is ignored, so that a long filter never widens the grid).
class TElidedCheckBox : public QCheckBox {
public:
    explicit TElidedCheckBox(QWidget* parent) : QCheckBox(parent)
    {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    }

    void SetWholeText(const QString& text)
    {
        whole_ = text;
        Elide();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QCheckBox::resizeEvent(event);
        Elide();
    }

private:
    void Elide()
    {
        QStyleOptionButton option;
        initStyleOption(&option);
        const int mark = style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this) +
                         style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
        const QString shown = fontMetrics().elidedText(whole_, Qt::ElideRight, std::max(0, width() - mark - 2));
        if (shown != text())
            setText(shown);
    }

    QString whole_;
};

// A cross in the palette's button text colour, sharp at twice the size too.
QIcon CrossIcon(const QPalette& palette)
{
    QIcon icon;
    for (const int scale : {1, 2}) {
        QPixmap pixmap(12 * scale, 12 * scale);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(palette.color(QPalette::ButtonText), 1.6, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(2.5, 2.5), QPointF(9.5, 9.5));
        painter.drawLine(QPointF(9.5, 2.5), QPointF(2.5, 9.5));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// A column's allowed texts in words: the first ten in the locale's order, then how many more.
QString ColumnWords(const QString& caption, const QSet<QString>& allowed)
{
    if (allowed.isEmpty())
        return caption + QStringLiteral(": nie wybrano żadnej wartości");
    std::vector<QString> texts(allowed.cbegin(), allowed.cend());
    QCollator collator;
    collator.setNumericMode(true);
    const auto listed = texts.begin() + std::min<std::ptrdiff_t>(kListedTexts, static_cast<std::ptrdiff_t>(texts.size()));
    std::partial_sort(texts.begin(), listed, texts.end(),
                      [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    QStringList quoted;
    for (auto text = texts.begin(); text != listed; ++text)
        quoted << QLatin1Char('"') + *text + QLatin1Char('"');
    QString words = caption + QStringLiteral(" = ") + quoted.join(QStringLiteral(" lub "));
    const auto rest = static_cast<qsizetype>(texts.end() - listed);
    if (rest > 0)
        words += QStringLiteral(" lub jeszcze %1 %2").arg(rest).arg(rest == 1 ? QStringLiteral("wartość")
                                                                               : QStringLiteral("wartości"));
    return words;
}

} // namespace

TGridFilterBar::TGridFilterBar(QWidget* parent)
    : QFrame(parent),
      clearButton_(new QToolButton(this)),
      switchBox_(new TElidedCheckBox(this))
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);

    clearButton_->setAutoRaise(true);
    clearButton_->setIconSize(QSize(12, 12));
    clearButton_->setIcon(CrossIcon(palette()));
    clearButton_->setToolTip(ClearText());
    clearButton_->setAccessibleName(ClearText());
    switchBox_->setToolTip(QString());

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 1, 4, 1);
    layout->setSpacing(4);
    layout->addWidget(clearButton_);
    layout->addWidget(switchBox_, 1);

    connect(clearButton_, &QToolButton::clicked, this, [this] {
        if (view_)
            view_->FilterModel()->ClearAllFilters();
    });
    connect(switchBox_, &QCheckBox::toggled, this, [this](bool on) {
        if (view_)
            view_->FilterModel()->SetFiltersEnabled(on);
    });
    hide();
}

void TGridFilterBar::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        clearButton_->setIcon(CrossIcon(palette()));
}

QString TGridFilterBar::ClearText()
{
    return QStringLiteral("Wyczyść filtr");
}

void TGridFilterBar::SetView(TGridView* view)
{
    for (const QMetaObject::Connection& connection : std::as_const(connections_))
        disconnect(connection);
    connections_.clear();
    view_ = view;
    if (view) {
        TGridFilterModel* model = view->FilterModel();
        connections_ << connect(model, &TGridFilterModel::FiltersChanged, this, &TGridFilterBar::ShowFilter)
                     << connect(model, &QAbstractItemModel::headerDataChanged, this, &TGridFilterBar::ShowFilter)
                     << connect(view->horizontalHeader(), &QHeaderView::sectionMoved, this,
                                &TGridFilterBar::ShowFilter);
    }
    ShowFilter();
}

QString TGridFilterBar::FilterWords(const TGridFilterModel& model, const QHeaderView* header)
{
    QList<int> columns = model.FilteredColumns();
    if (header) {
        std::stable_sort(columns.begin(), columns.end(),
                         [header](int a, int b) { return header->visualIndex(a) < header->visualIndex(b); });
    }
    QStringList words;
    for (const int column : std::as_const(columns)) {
        const QString caption = model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        words << ColumnWords(caption, model.AllowedTexts(column));
    }
    return words.join(QStringLiteral(" i "));
}

void TGridFilterBar::ShowFilter()
{
    const TGridFilterModel* model = view_ ? view_->FilterModel() : nullptr;
    if (!model || !model->HasFilters()) {
        words_.clear();
        hide();
        return;
    }
    words_ = FilterWords(*model, view_->horizontalHeader());
    auto* box = static_cast<TElidedCheckBox*>(switchBox_);
    box->SetWholeText(words_);
    box->setToolTip(words_);
    box->setAccessibleName(QStringLiteral("Filtr: ") + words_);
    {
        const QSignalBlocker quiet(switchBox_);
        switchBox_->setChecked(model->FiltersEnabled());
    }
    show();
}

} // namespace vinta
