#pragma once

#include <QComboBox>

// A drop-down list that keeps its items in alphabetical order, each carrying
// its index as item data, and tells when its list opens.
class ToolboxCombo : public QComboBox {
    Q_OBJECT
public:
    explicit ToolboxCombo(QWidget* parent = nullptr);

    // Inserts at its sorted place (after equal texts) and returns the position.
    int AddSorted(const QString& text, int data);
    // The item data of the selected item, or 0 with nothing selected.
    int SelectedData() const;

    void showPopup() override;

signals:
    void DropDown();
};
