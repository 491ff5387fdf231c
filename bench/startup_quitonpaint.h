#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <functional>

// Ends the process once the watched widget has been painted into a window
// that is on screen. A widget may be painted before its window is exposed;
// the expose then only puts the painted backing store on screen, so either
// order counts. The exit is queued, so the paint or expose and the flush that
// follows it finish first. The process ends there and then: what is timed is
// the start-up, not the shut-down (which asks the exit question and writes
// the settings).
class QuitOnPaint : public QObject {
public:
    // atExit runs just before the end, for what a destructor would tidy.
    explicit QuitOnPaint(std::function<void()> atExit = {}) : m_atExit(std::move(atExit)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            if (!m_widget) {
                m_widget = static_cast<QWidget*>(watched);
                if (QWindow* window = m_widget->window()->windowHandle())
                    window->installEventFilter(this);
            }
            QuitIfOnScreen();
        } else if (event->type() == QEvent::Expose) {
            QuitIfOnScreen();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void QuitIfOnScreen() {
        if (m_quitting || !m_widget || !m_widget->isVisible())
            return;
        const QWindow* window = m_widget->window()->windowHandle();
        if (window == nullptr || !window->isExposed())
            return;
        m_quitting = true;
        QMetaObject::invokeMethod(
            qApp,
            [this] {
                if (m_atExit)
                    m_atExit();
                std::_Exit(0);
            },
            Qt::QueuedConnection);
    }

    std::function<void()> m_atExit;
    // The watched widget, once it has been painted.
    QPointer<QWidget> m_widget;
    bool m_quitting = false;
};
