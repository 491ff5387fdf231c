#pragma once

#include <QAbstractListModel>
#include <QString>

#include <vector>

// The items of a toolbox list: a text and an int as item data per row. Unlike
// a standard item model it keeps no object per row and can take a whole new
// list with one reset.
class ToolboxListModel : public QAbstractListModel {
    Q_OBJECT
public:
    struct Row {
        QString text;
        int data = 0;
    };

    using QAbstractListModel::QAbstractListModel;

    const std::vector<Row>& Rows() const { return m_rows; }
    void Reset(std::vector<Row> rows);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool insertRows(int row, int count, const QModelIndex& parent = {}) override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

private:
    std::vector<Row> m_rows;
};
