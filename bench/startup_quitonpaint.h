#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <functional>

// Ends the process once the watched widget has been painted into a window
// that is on screen. The exit is queued, so the paint and the flush of the
// window's backing store that follows it finish first. The process ends
// there and then: what is timed is the start-up, not the shut-down (which
// asks the exit question and writes the settings).
class QuitOnPaint : public QObject {
public:
    // atExit runs just before the end, for what a destructor would tidy.
    explicit QuitOnPaint(std::function<void()> atExit = {}) : m_atExit(std::move(atExit)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && OnScreen(watched))
            QMetaObject::invokeMethod(
                qApp,
                [this] {
                    if (m_atExit)
                        m_atExit();
                    std::_Exit(0);
                },
                Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }

private:
    static bool OnScreen(QObject* watched) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (widget == nullptr || !widget->isVisible())
            return false;
        const QWindow* window = widget->window()->windowHandle();
        return window != nullptr && window->isExposed();
    }

    std::function<void()> m_atExit;
};
