/*
 * Paints a picture with an optional border and turns mouse events into signals. A left press arms
 * m_leftPressed, and a release gives Click only if it was armed; a double click disarms it, so the
 * release that follows gives MouseUp alone.
 */
#include "picturebutton.h"

#include <QMouseEvent>
#include <QPainter>

namespace platform {

PictureButton::PictureButton(QWidget* parent) : QWidget(parent) {
    // A click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
}

void PictureButton::SetPicture(const QPixmap& picture) {
    m_picture = picture;
    update();
}

void PictureButton::SetBorder(bool singleLine) {
    m_border = singleLine;
    update();
}

QSize PictureButton::sizeHint() const {
    const QSize picture = m_picture.deviceIndependentSize().toSize();
    // One border pixel on each side: a 32 x 32 picture asks for 34 x 34.
    return m_border ? picture + QSize(2, 2) : picture;
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QRect inner = rect();
    if (m_border) {
        p.setPen(Qt::black);
        // A one-pixel outline reaches one pixel past the rectangle's size, so it is drawn one
        // smaller to stay inside the widget.
        p.drawRect(inner.adjusted(0, 0, -1, -1));
        inner.adjust(1, 1, -1, -1);
    }
    if (m_picture.isNull())
        return;
    // Centred in the control; a control smaller than its picture clips it.
    const QSize size = m_picture.deviceIndependentSize().toSize();
    // The offset turns negative for a large picture: 32 pixels in an inner width of 20 start at
    // -6, cutting 6 on each side.
    const QPoint at(inner.left() + (inner.width() - size.width()) / 2,
                    inner.top() + (inner.height() - size.height()) / 2);
    p.setClipRect(inner);
    p.drawPixmap(at, m_picture);
}

void PictureButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        m_leftPressed = true;
    emit MouseDown(event->button());
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
    // Decided before the flag is cleared and before MouseUp's handlers run, so neither can change
    // whether the release counted.
    const bool click = event->button() == Qt::LeftButton && m_leftPressed &&
                       rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton)
        m_leftPressed = false;
    emit MouseUp(event->button());
    // The handlers of MouseUp may have disabled or hidden the button.
    if (click && isEnabled())
        emit Click();
}

void PictureButton::mouseDoubleClickEvent(QMouseEvent* event) {
    m_leftPressed = false;
    if (event->button() == Qt::LeftButton)
        emit DblClick();
}

} // namespace platform
