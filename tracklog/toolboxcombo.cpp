#include "toolboxcombo.h"

ToolboxCombo::ToolboxCombo(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    setInsertPolicy(QComboBox::NoInsert);
}

int ToolboxCombo::AddSorted(const QString& text, int data) {
    // The list's order ignores case, as a sorted list box of the platform did.
    int pos = 0;
    while (pos < count() && QString::compare(itemText(pos), text, Qt::CaseInsensitive) <= 0)
        ++pos;
    insertItem(pos, text, data);
    return pos;
}

int ToolboxCombo::SelectedData() const {
    return currentIndex() >= 0 ? currentData().toInt() : 0;
}

void ToolboxCombo::showPopup() {
    emit DropDown();
    QComboBox::showPopup();
}
