#pragma once
// The check list of a filter drop-down: one row per distinct shown text of a column.
#include <QAbstractListModel>
#include <QSet>
#include <QStringList>

#include <vector>

namespace vinta {

class TGridFilterValues : public QAbstractListModel {
    Q_OBJECT

public:
    // Every text starts checked, or only the allowed ones where a filter is set.
    TGridFilterValues(QStringList texts, const QSet<QString>* allowed, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    QString Text(int row) const;
    bool IsChecked(int row) const;
    int CheckedCount() const;
    QSet<QString> CheckedTexts() const;
    void SetAllChecked(bool checked);

signals:
    // The user or the program changed a check mark.
    void CheckedChanged();

private:
    QStringList texts_;
    std::vector<char> checked_;
    int checkedCount_ = 0;
};

} // namespace vinta
