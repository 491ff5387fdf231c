/*
 * Translates classic masks into QLineEdit's notation and turns focus events into signals. SetMask
 * keeps the mask as given beside Qt's translation, and whether that kept mask is empty decides if
 * Text and SetText work on plain or masked text.
 */
#include "maskedit.h"

#include <QFocusEvent>
#include <QTimer>

namespace platform {

MaskEdBox::MaskEdBox(QWidget* parent) : QLineEdit(parent) {}

QString MaskEdBox::ToQtMask(const QString& mask) {
    QString out;
    for (const QChar c : mask) {
        switch (c.unicode()) {
        case '#':
            out += u'9';
            break;
        case '?':
            out += u'A';
            break;
        case '>':
            out += u'>';
            break;
        case '<':
            out += u'<';
            break;
        // With a letter or sign from the list the backslash comes first: "##-A" becomes "99-\A;_",
        // where the A is fixed text and not a place to type.
        default:
            // Qt reads these as mask characters: escape them as literals.
            if (QStringLiteral("AaNnXx90Dd#HhBb><!;\\[]{}").contains(c))
                out += u'\\';
            out += c;
        }
    }
    return out + QStringLiteral(";_");
}

void MaskEdBox::SetMask(const QString& mask) {
    m_mask = mask;
    setInputMask(ToQtMask(mask));
}

QString MaskEdBox::Text() const {
    return m_mask.isEmpty() ? text() : displayText();
}

void MaskEdBox::SetText(const QString& text) {
    if (m_mask.isEmpty()) {
        setText(text);
        return;
    }
    // Typed places only: a "_" stays untyped.
    QString typed = text;
    typed.replace(u'_', u' ');
    setText(typed);
}

void MaskEdBox::SetFocus() {
    setFocus(Qt::OtherFocusReason);
}

void MaskEdBox::SelectAll() {
    selectAll();
    // The flag holds only while GotFocus is being emitted, so a SelectAll called at other times
    // selects once.
    if (m_mouseEntry)
        QTimer::singleShot(0, this, [this] {
            // Focus may have moved on before the timer fires.
            if (hasFocus())
                selectAll();
        });
}

void MaskEdBox::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    m_mouseEntry = event->reason() == Qt::MouseFocusReason;
    emit GotFocus();
    m_mouseEntry = false;
}

void MaskEdBox::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    emit LostFocus();
}

} // namespace platform
