#pragma once

#include "platform/classicmouse.h"

#include <QLabel>

// A label laid over a map box. Its place is kept in map units (Left, Top of
// its top-left corner), and its mouse events give the pointer's offset from
// that corner in twips, as the pointer read-out expects.
class MapLabel : public QLabel {
    Q_OBJECT
public:
    MapLabel(const QString& text, QWidget* parent);

    // The size adjustSize() gives a one-line plain label, found with one text
    // layout instead of the three its size hints take.
    void FitToText();

    float MapLeft() const { return m_left; }
    float MapTop() const { return m_top; }
    void SetMapPlace(float left, float top) {
        m_left = left;
        m_top = top;
    }

signals:
    void MouseDown(int button, int shift, float x, float y);
    void MouseMove(int button, int shift, float x, float y);
    void MouseUp(int button, int shift, float x, float y);
    void Click();
    void ReleasedOutside();
    void DblClick();

private:
    float m_left = 0.0F;
    float m_top = 0.0F;
};
