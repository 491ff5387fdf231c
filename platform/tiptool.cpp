/*
 * Shows a small tip window when the pointer rests over a control inside the container. One event
 * filter on the container and its descendants notes the control and the pointer's position and
 * restarts a single-shot timer; when that runs out, Rested asks for a caption through a signal and
 * shows the tip. The filter lets every event through. The signal's handler must set the caption
 * before it returns.
 */
#include "tiptool.h"

#include "fonts.h"

#include <QChildEvent>
#include <QCursor>
#include <QEnterEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWidget>

namespace platform {

TipTool::TipTool(QWidget* container) : QObject(container), m_container(container) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(100);
    connect(&m_timer, &QTimer::timeout, this, &TipTool::Rested);

    // Light grey, black bold Arial, right-aligned lines in a raised frame,
    // sized to its text.
    m_tip = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
    m_tip->setObjectName(QStringLiteral("TipWindow"));
    m_tip->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_tip->setFrameStyle(QFrame::Panel | QFrame::Raised);
    m_tip->setLineWidth(2);
    m_tip->setMargin(3);
    m_tip->setFont(platform::FormFont(9.75, true));
    m_tip->setAutoFillBackground(true);
    QPalette p = m_tip->palette();
    p.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    p.setColor(QPalette::WindowText, Qt::black);
    m_tip->setPalette(p);

    Watch(container);
}

TipTool::~TipTool() {
    // The label has no parent widget to delete it.
    delete m_tip;
}

bool TipTool::TipVisible() const {
    return m_tip->isVisible();
}

void TipTool::Watch(QWidget* w) {
    w->installEventFilter(this);
    // Without tracking, Qt reports moves only while a button is held.
    w->setMouseTracking(true);
    for (QWidget* child : w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        Watch(child);
}

bool TipTool::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    switch (event->type()) {
    case QEvent::ChildAdded:
        // A control added later is watched too, and its own children through it.
        if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
            Watch(child);
        break;
    case QEvent::Enter:
    case QEvent::MouseMove:
        if (w != nullptr && w != m_container) {
            if (w != m_over)
                HideTip();
            m_over = w;
            m_pos = QCursor::pos();
            if (event->type() == QEvent::MouseMove)
                m_pos = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            else
                m_pos = static_cast<QEnterEvent*>(event)->globalPosition().toPoint();
            // Each move restarts the wait: with an interval of 100, moves at 0 and 60 ms bring the
            // tip at 160. Once it shows, moves over the same control only update m_pos.
            if (!m_tip->isVisible())
                m_timer.start();
        } else if (w == m_container && event->type() == QEvent::MouseMove &&
                   m_container->childAt(static_cast<QMouseEvent*>(event)->position().toPoint()) ==
                       nullptr) {
            // Over the container itself; a move a control passed up is not.
            m_over = nullptr;
            m_timer.stop();
            HideTip();
        }
        break;
    case QEvent::Leave:
        // A Leave from a control other than m_over is ignored, so it cannot cancel the wait begun
        // for the one entered since.
        if (w == m_container || w == m_over) {
            m_timer.stop();
            HideTip();
            if (w == m_over)
                m_over = nullptr;
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::Hide:
        m_timer.stop();
        HideTip();
        break;
    default:
        break;
    }
    return false;
}

void TipTool::Rested() {
    // The QPointer is null if the control was destroyed during the wait.
    if (!m_over)
        return;
    // Cleared first, so a handler that sets nothing gives no tip rather than the previous text.
    m_caption.clear();
    emit CaptionRequested(m_over->objectName(), m_over, m_pos);
    if (m_caption.isEmpty()) {
        HideTip();
        return;
    }
    m_tip->setText(QString(m_caption).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    m_tip->adjustSize();
    m_tip->move(m_pos + m_offset);
    m_tip->show();
    m_tip->raise();
}

void TipTool::Refresh() {
    if (!m_tip->isVisible())
        return;
    // A control that changed its size may have left the pointer.
    QWidget* under = m_container->childAt(m_container->mapFromGlobal(m_pos));
    if (under != m_over) {
        m_over = under;
        if (under == nullptr) {
            HideTip();
            return;
        }
    }
    Rested();
}

void TipTool::HideTip() {
    m_tip->hide();
}

} // namespace platform
