/*
 * Holds a share of progress and paints it as a highlight-coloured bar inside a raised frame; each
 * new share asks for a repaint.
 */
#include "progresspanel.h"

#include <QPainter>

#include <algorithm>

ProgressPanel::ProgressPanel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(2);
    setAutoFillBackground(true);
}

void ProgressPanel::SetFloodPercent(int percent) {
    percent = std::clamp(percent, 0, 100);
    m_percent = percent;
    update();
    emit FloodPercentChanged(percent);
}

void ProgressPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (m_percent <= 0)
        return;
    const QRect inside = contentsRect();
    QRect fill = inside;
    // Whole-number division rounds down: 250 pixels at 33 percent give 82.
    fill.setWidth(inside.width() * m_percent / 100);
    QPainter painter(this);
    painter.fillRect(fill, palette().color(QPalette::Highlight));
}
