#pragma once

#include <QComboBox>

#include <vector>

class ToolboxListModel;

// A drop-down list that keeps its items in alphabetical order, ignoring case,
// each carrying its index as item data. It holds its items in a plain list
// model, so that a list of tens of thousands of squares is replaced in one go.
class ToolboxCombo : public QComboBox {
    Q_OBJECT
public:
    struct Item {
        QString text;
        int data = 0;
    };

    explicit ToolboxCombo(QWidget* parent = nullptr);

    // Inserts at its sorted place (after equal texts) and returns the position.
    int AddSorted(const QString& text, int data);
    // Replaces every item at once, in the order that adding them one by one
    // with AddSorted would give: equal texts keep their order in `items`.
    // Nothing is selected afterwards.
    void SetSortedItems(std::vector<Item> items);
    // The position of the item with this text and data, or -1.
    int FindSorted(const QString& text, int data) const;
    // The item data of the selected item, or 0 with nothing selected.
    int SelectedData() const;

private:
    ToolboxListModel* m_items;
};
