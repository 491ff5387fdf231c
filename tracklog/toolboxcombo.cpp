/*
 * Keeps a drop-down list sorted without regard to case, each item carrying an integer. AddSorted
 * and FindSorted use binary search, so rows must enter only in this order, through AddSorted or
 * SetSortedItems.
 */
#include "toolboxcombo.h"

#include "toolboxlistmodel.h"

#include <QListView>

#include <algorithm>

namespace {

// The list's order ignores case, as a sorted list box of the platform did.
bool Before(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

} // namespace

ToolboxCombo::ToolboxCombo(QWidget* parent)
    : QComboBox(parent), m_items(new ToolboxListModel(this)) {
    setEditable(false);
    setInsertPolicy(QComboBox::NoInsert);
    setModel(m_items);
    // One line of text per item: the open list need not measure each one.
    if (auto* list = qobject_cast<QListView*>(view()))
        list->setUniformItemSizes(true);
}

// upper_bound places a new item after those equal to it, so equal texts stay in the order they
// were added.
int ToolboxCombo::AddSorted(const QString& text, int data) {
    const auto& rows = m_items->Rows();
    const auto after = std::upper_bound(
        rows.begin(), rows.end(), text,
        [](const QString& t, const ToolboxListModel::Row& r) { return Before(t, r.text); });
    const auto pos = static_cast<int>(after - rows.begin());
    insertItem(pos, text, data);
    return pos;
}

void ToolboxCombo::SetSortedItems(std::vector<Item> items) {
    // A stable sort keeps equal texts in the order given, matching AddSorted.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return Before(a.text, b.text); });
    std::vector<ToolboxListModel::Row> rows;
    rows.reserve(items.size());
    for (Item& item : items)
        rows.push_back({std::move(item.text), item.data});
    m_items->Reset(std::move(rows));
    setCurrentIndex(-1);
}

// Texts differing only in case, or repeated with other data, sit side by side. With rows "dx" (1)
// and "DX" (2), a search for "DX" with 2 starts at row 0, passes it and returns 1.
int ToolboxCombo::FindSorted(const QString& text, int data) const {
    const auto& rows = m_items->Rows();
    auto it = std::lower_bound(
        rows.begin(), rows.end(), text,
        [](const ToolboxListModel::Row& r, const QString& t) { return Before(r.text, t); });
    for (; it != rows.end() && !Before(text, it->text); ++it)
        if (it->text == text && it->data == data)
            return static_cast<int>(it - rows.begin());
    return -1;
}

// 0 stands for no selection, which works because entry indexes start at 1.
int ToolboxCombo::SelectedData() const {
    return currentIndex() >= 0 ? currentData().toInt() : 0;
}
