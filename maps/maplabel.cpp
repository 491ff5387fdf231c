#include "maplabel.h"

#include "mainwindow/appstate.h"

#include <QMouseEvent>

using platform::MouseButtonNumber;
using platform::ShiftNumber;

MapLabel::MapLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    setMouseTracking(true);
}

QPointF MapLabel::Twips(const QMouseEvent* event) const {
    return {event->position().x() * TwipsPerPixelX, event->position().y() * TwipsPerPixelY};
}

void MapLabel::mousePressEvent(QMouseEvent* event) {
    m_clicks.Press();
    const QPointF t = Twips(event);
    emit MouseDown(MouseButtonNumber(event->button()), ShiftNumber(event->modifiers()),
                   float(t.x()), float(t.y()));
}

void MapLabel::mouseMoveEvent(QMouseEvent* event) {
    const QPointF t = Twips(event);
    int buttons = 0;
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        if (event->buttons() & b)
            buttons |= MouseButtonNumber(b);
    emit MouseMove(buttons, ShiftNumber(event->modifiers()), float(t.x()), float(t.y()));
}

void MapLabel::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF t = Twips(event);
    const bool inside = rect().contains(event->position().toPoint());
    emit MouseUp(MouseButtonNumber(event->button()), ShiftNumber(event->modifiers()), float(t.x()),
                 float(t.y()));
    if (m_clicks.Release(inside))
        emit Click();
    else if (!inside)
        emit ReleasedOutside();
}

void MapLabel::mouseDoubleClickEvent(QMouseEvent*) {
    m_clicks.DoubleClick();
    emit DblClick();
}
