#include "ui/widgets/GridDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>

namespace vinta {
namespace {

int TextWidth(const QRect& cell)
{
    return std::max(1, cell.width() - 2 * TGridDelegate::kHorizontalMargin);
}

int LinesThatFit(const QFont& font, const QRect& cell)
{
    const int room = cell.height() - 2 * TGridDelegate::kVerticalMargin;
    return std::clamp(room / QFontMetrics(font).lineSpacing(), 1, TGridDelegate::kMaxLines);
}

// Line breaks in a value would otherwise be taken by QTextLayout as an unknown character.
QString LineBreaksAsSeparators(QString text)
{
    text.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    text.replace(QLatin1Char('\r'), QChar::LineSeparator);
    return text;
}

QString WithoutTrailingBreaks(QString line)
{
    while (!line.isEmpty() && (line.back().isSpace() || line.back() == QChar::LineSeparator))
        line.chop(1);
    return line;
}

} // namespace

TCellLines TGridDelegate::LayOut(const QString& text, const QFont& font, int width, int maxLines)
{
    TCellLines result;
    const QFontMetrics metrics(font);
    maxLines = std::max(1, maxLines);
    const bool hasBreaks = text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')) ||
                           text.contains(QChar::LineSeparator);
    // Most cells hold one short line: spare them the text layout.
    if (!hasBreaks && metrics.horizontalAdvance(text) <= width) {
        result.lines.append(text);
        return result;
    }
    const QString flowing = LineBreaksAsSeparators(text);
    QTextLayout layout(flowing, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    struct TSpan {
        int start;
        int length;
    };
    QList<TSpan> spans;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        spans.append({line.textStart(), line.textLength()});
    }
    layout.endLayout();
    const QString ellipsis(QChar(0x2026));
    for (qsizetype i = 0; i < spans.size() && i < maxLines; ++i) {
        QString line = WithoutTrailingBreaks(flowing.mid(spans[i].start, spans[i].length));
        if (i == maxLines - 1 && spans.size() > maxLines) {
            // Lines are left out: the last one shown says so.
            line = metrics.horizontalAdvance(line + ellipsis) <= width
                       ? line + ellipsis
                       : metrics.elidedText(line, Qt::ElideRight, width);
            result.cut = true;
        } else if (metrics.horizontalAdvance(line) > width) {
            line = metrics.elidedText(line, Qt::ElideRight, width);
            result.cut = true;
        }
        result.lines.append(line);
    }
    return result;
}

int TGridDelegate::CellHeight(const QFont& font, int lines)
{
    return lines * QFontMetrics(font).lineSpacing() + 2 * kVerticalMargin;
}

TCellLines TGridDelegate::CellLines(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    return LayOut(opt.text, opt.font, TextWidth(opt.rect), LinesThatFit(opt.font, opt.rect));
}

QString TGridDelegate::ToolTipText(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const TCellLines cell =
        LayOut(opt.text, opt.font, TextWidth(opt.rect), LinesThatFit(opt.font, opt.rect));
    return cell.cut ? opt.text : QString();
}

void TGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // The selected row is enough to show where the user is; no focus frame in one cell.
    opt.state &= ~QStyle::State_HasFocus;
    const QString text = opt.text;
    opt.text.clear();
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

    const QRect textRect =
        opt.rect.adjusted(kHorizontalMargin, kVerticalMargin, -kHorizontalMargin, -kVerticalMargin);
    const TCellLines cell =
        LayOut(text, opt.font, TextWidth(opt.rect), LinesThatFit(opt.font, opt.rect));
    const int lineHeight = QFontMetrics(opt.font).lineSpacing();
    const int blockHeight = static_cast<int>(cell.lines.size()) * lineHeight;
    int top = textRect.top();
    if (opt.displayAlignment & Qt::AlignVCenter)
        top += std::max(0, (textRect.height() - blockHeight) / 2);
    else if (opt.displayAlignment & Qt::AlignBottom)
        top += std::max(0, textRect.height() - blockHeight);

    const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (opt.state & QStyle::State_Active) ? QPalette::Normal
                                                                            : QPalette::Inactive;
    const QPalette::ColorRole role =
        (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
    painter->save();
    painter->setClipRect(opt.rect);
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(group, role));
    const Qt::Alignment horizontal =
        QStyle::visualAlignment(opt.direction, opt.displayAlignment) & Qt::AlignHorizontal_Mask;
    for (const QString& line : cell.lines) {
        // TextSingleLine with no mnemonic flag: the text is drawn exactly as it stands.
        painter->drawText(QRect(textRect.left(), top, textRect.width(), lineHeight),
                          static_cast<int>(horizontal | Qt::AlignVCenter | Qt::TextSingleLine), line);
        top += lineHeight;
    }
    painter->restore();
}

QSize TGridDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QFontMetrics metrics(opt.font);
    int naturalWidth = 0;
    for (const QString& line : LineBreaksAsSeparators(opt.text).split(QChar::LineSeparator))
        naturalWidth = std::max(naturalWidth, metrics.horizontalAdvance(line));
    const int width = naturalWidth + 2 * kHorizontalMargin + 1;
    if (option.rect.width() <= 0)
        return {width, CellHeight(opt.font, 1)};
    const TCellLines cell = LayOut(opt.text, opt.font, TextWidth(option.rect), kMaxLines);
    return {width, CellHeight(opt.font, static_cast<int>(cell.lines.size()))};
}

bool TGridDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                              const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString text = ToolTipText(option, index);
    if (text.isEmpty()) {
        QToolTip::hideText();
        return true;
    }
    // A tooltip that looks like markup would be taken as rich text: escape it so that the
    // text shows literally.
    QToolTip::showText(event->globalPos(), Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal),
                       view->viewport(), option.rect);
    return true;
}

} // namespace vinta
