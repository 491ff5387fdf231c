/*
 * Backs a flat list with one vector of rows and tells attached views about its changes. A whole
 * list arrives in one reset, whereas single rows are inserted blank and then filled role by role
 * through setData.
 */
#include "toolboxlistmodel.h"

void ToolboxListModel::Reset(std::vector<Row> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int ToolboxListModel::rowCount(const QModelIndex& parent) const {
    // Rows have no children, so a valid parent has a count of 0.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant ToolboxListModel::data(const QModelIndex& index, int role) const {
    // Rejects a row outside the vector before it is used as a subscript.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& r = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return r.text;
    case Qt::UserRole:
        return r.data;
    default:
        return {};
    }
}

bool ToolboxListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    Row& r = m_rows[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        r.text = value.toString();
        break;
    case Qt::UserRole:
        r.data = value.toInt();
        break;
    default:
        return false;
    }
    emit dataChanged(index, index, {role});
    return true;
}

Qt::ItemFlags ToolboxListModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

bool ToolboxListModel::insertRows(int row, int count, const QModelIndex& parent) {
    // A row equal to the count is allowed and appends.
    if (parent.isValid() || row < 0 || row > rowCount() || count < 1)
        return false;
    // Views must hear of the change before the vector is touched; the last row is inclusive, so
    // two rows at 3 are announced as 3 to 4.
    beginInsertRows(parent, row, row + count - 1);
    m_rows.insert(m_rows.begin() + row, static_cast<std::size_t>(count), Row{});
    endInsertRows();
    return true;
}

bool ToolboxListModel::removeRows(int row, int count, const QModelIndex& parent) {
    if (parent.isValid() || row < 0 || count < 1 || row + count > rowCount())
        return false;
    beginRemoveRows(parent, row, row + count - 1);
    // The end is exclusive here, unlike in the announcement above.
    m_rows.erase(m_rows.begin() + row, m_rows.begin() + row + count);
    endRemoveRows();
    return true;
}
