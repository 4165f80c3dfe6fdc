#pragma once
// The row indicator at the left of a grid: a narrow column without numbers that marks the
// current row with a small arrow.
#include <QHeaderView>

namespace vinta {

class TRowIndicatorHeader : public QHeaderView {
    Q_OBJECT

public:
    static constexpr int kWidth = 14;

    explicit TRowIndicatorHeader(QWidget* parent = nullptr);

    // The row that carries the arrow, -1 when there is no current row.
    int MarkedRow() const;

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;
};

} // namespace vinta
