#pragma once

#include "entrybox.h"

#include <QLineEdit>

namespace platform {

// A masked entry box: "#" a digit, "?" a letter, ">" the letters after it in
// upper case, any other character a literal. Untyped places read back as "_",
// so a validator can tell an incomplete entry from a complete one.
class MaskEdBox : public QLineEdit, public EntryBox {
    Q_OBJECT
public:
    explicit MaskEdBox(QWidget* parent = nullptr);

    void SetMask(const QString& mask);
    QString Mask() const { return m_mask; }

    QString Text() const override;
    void SetText(const QString& text) override;
    void SetFocus() override;
    // The whole text, also when a mouse press brought the focus: the press
    // places the cursor after the focus arrives, so the text is selected
    // again once the press is handled.
    void SelectAll();

    // The mask in the notation of QLineEdit::setInputMask, "_" as the blank.
    static QString ToQtMask(const QString& mask);

signals:
    void GotFocus();
    void LostFocus();

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QString m_mask;
    // While GotFocus runs for a focus a mouse press brought.
    bool m_mouseEntry = false;
};

} // namespace platform
