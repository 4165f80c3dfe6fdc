#pragma once
// A department-totals table for the widget tests: a name column and an amount column, with the
// roles the program's table models give.
#include <QAbstractTableModel>
#include <QString>

#include <vector>

namespace vinta::test {

struct TTestRow {
    QString name;
    // Ten-thousandths.
    qint64 amount = 0;
};

class TTestTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit TTestTableModel(std::vector<TTestRow> rows = {}, QObject* parent = nullptr);

    // The amount as the grid shows it: the default locale's currency format.
    static QString AmountText(qint64 amount);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The three ways the program's models change: a reset, an append, a changed amount.
    void Reset(std::vector<TTestRow> rows);
    void Append(TTestRow row);
    void SetAmount(int row, qint64 amount);
    void SetName(int row, const QString& name);

private:
    std::vector<TTestRow> rows_;
};

} // namespace vinta::test
