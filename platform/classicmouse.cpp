/*
 * Translates a widget's Qt mouse events into signals with classic button and shift numbers and
 * positions in the widget's own units. The event filter passes presses, moves, releases and
 * double-clicks to Translate, which consumes them; other events go on untouched. A click state
 * carries over between events: a press arms it, a double-click disarms it, and a release reads and
 * clears it.
 */
#include "classicmouse.h"

#include <QMouseEvent>
#include <QWidget>

namespace platform {

int MouseButtonNumber(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

int MouseButtonsHeld(Qt::MouseButtons buttons) {
    // The numbers combine as bits: left and middle held together give 1 | 4 = 5.
    int held = 0;
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        if (buttons & b)
            held |= MouseButtonNumber(b);
    return held;
}

int ShiftNumber(Qt::KeyboardModifiers modifiers) {
    int s = 0;
    if (modifiers & Qt::ShiftModifier)
        s |= 1;
    if (modifiers & Qt::ControlModifier)
        s |= 2;
    if (modifiers & Qt::AltModifier)
        s |= 4;
    return s;
}

ClassicMouse::ClassicMouse(QWidget* widget, std::function<QPointF(QPointF)> toPosition)
    : QObject(widget), m_widget(widget), m_toPosition(std::move(toPosition)) {
    // Without tracking, Qt sends moves only while a button is down.
    widget->setMouseTracking(true);
    widget->installEventFilter(this);
}

bool ClassicMouse::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_widget)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return Translate(*static_cast<const QMouseEvent*>(event));
    default:
        return false;
    }
}

bool ClassicMouse::Translate(const QMouseEvent& event) {
    const QMouseEvent* me = &event;
    switch (event.type()) {
    case QEvent::MouseButtonPress: {
        m_clicks.Press();
        const QPointF p = m_toPosition(me->position());
        emit MouseDown(MouseButtonNumber(me->button()), ShiftNumber(me->modifiers()), float(p.x()),
                       float(p.y()));
        return true;
    }
    case QEvent::MouseMove: {
        const QPointF p = m_toPosition(me->position());
        emit MouseMove(MouseButtonsHeld(me->buttons()), ShiftNumber(me->modifiers()), float(p.x()),
                       float(p.y()));
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const QPointF p = m_toPosition(me->position());
        // The position is rounded first: in a widget 100 pixels wide, x = 99.6 becomes 100 and
        // counts as outside.
        const bool inside = m_widget->rect().contains(me->position().toPoint());
        emit MouseUp(MouseButtonNumber(me->button()), ShiftNumber(me->modifiers()), float(p.x()),
                     float(p.y()));
        // MouseUp has gone out by now, so Click comes after it. An inside release following a
        // double-click emits neither signal below.
        if (m_clicks.Release(inside))
            emit Click();
        else if (!inside)
            emit ReleasedOutside();
        return true;
    }
    case QEvent::MouseButtonDblClick:
        // Qt sends this event in place of the second press, so that press gives no MouseDown.
        m_clicks.DoubleClick();
        emit DblClick();
        return true;
    default:
        return false;
    }
}

} // namespace platform
