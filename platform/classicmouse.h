#pragma once

#include <QObject>
#include <QPointF>

#include <functional>

class QMouseEvent;
class QWidget;

namespace platform {

// Classic button and shift numbers of a mouse event: buttons 1 left, 2 right,
// 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt.
int MouseButtonNumber(Qt::MouseButton button);
int MouseButtonsHeld(Qt::MouseButtons buttons);
int ShiftNumber(Qt::KeyboardModifiers modifiers);

// Classic mouse-event order for a control: Click follows a release over the
// control that took the press; the release after a double-click, or one
// outside the control, gives no Click.
class ClickTracker {
public:
    void Press() { m_armed = true; }
    void DoubleClick() { m_armed = false; }
    bool Release(bool inside) {
        const bool click = m_armed && inside;
        m_armed = false;
        return click;
    }

private:
    bool m_armed = false;
};

// Turns a widget's mouse events into the classic ones, with positions in the
// widget's own units (given by `toPosition` from widget pixels). It takes the
// events, so they reach neither the widget's handlers nor its parent.
class ClassicMouse : public QObject {
    Q_OBJECT
public:
    ClassicMouse(QWidget* widget, std::function<QPointF(QPointF)> toPosition);

signals:
    void MouseDown(int button, int shift, float x, float y);
    void MouseMove(int button, int shift, float x, float y);
    void MouseUp(int button, int shift, float x, float y);
    void Click();
    // The press was released away from the control: no Click follows.
    void ReleasedOutside();
    void DblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Translate(const QMouseEvent& event);

    QWidget* m_widget;
    std::function<QPointF(QPointF)> m_toPosition;
    ClickTracker m_clicks;
};

} // namespace platform
