#include "GridTestSupport.h"

#include "ui/widgets/GridHeaderView.h"

#include <QCoreApplication>
#include <QHash>
#include <QTest>

#include <cstdlib>

namespace vinta::test {

TShownGrid::TShownGrid(std::vector<TTestRow> rows, QSize size) : model(std::move(rows))
{
    view.SetSourceModel(&model);
    view.resize(size);
    view.show();
    exposed = QTest::qWaitForWindowExposed(&view);
    Settle();
}

void Settle()
{
    for (int i = 0; i < 4; ++i)
        QCoreApplication::processEvents();
}

QStringList ColumnTexts(const QAbstractItemModel& model, int column)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, column).data().toString();
    return texts;
}

QPoint CaptionPoint(const TGridView& view, int column)
{
    const QHeaderView* header = view.horizontalHeader();
    return {header->sectionViewportPosition(column) + 8, header->height() / 2};
}

QRect InkBounds(const QImage& image, const QRect& area)
{
    const QRect clipped = area.intersected(image.rect());
    QHash<QRgb, int> counts;
    for (int y = clipped.top(); y <= clipped.bottom(); ++y)
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    QRect bounds;
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const int distance = std::abs(qRed(pixel) - qRed(background)) +
                                 std::abs(qGreen(pixel) - qGreen(background)) +
                                 std::abs(qBlue(pixel) - qBlue(background));
            if (distance > 120)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

QColor AverageColour(const QImage& image, const QRect& area)
{
    const QRect clipped = area.intersected(image.rect());
    long long r = 0;
    long long g = 0;
    long long b = 0;
    long long n = 0;
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        for (int x = clipped.left(); x <= clipped.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            r += qRed(pixel);
            g += qGreen(pixel);
            b += qBlue(pixel);
            ++n;
        }
    }
    if (n == 0)
        return {};
    return QColor(static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n));
}

} // namespace vinta::test
