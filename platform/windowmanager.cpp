#include "windowmanager.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cmath>
#include <optional>
#include <utility>

namespace platform {
namespace {

int TwipsPerPixel(double dpi) {
    if (dpi <= 0)
        return 15;
    const int t = static_cast<int>(std::nearbyint(TwipsPerInch / dpi));
    return t > 0 ? t : 1;
}

QScreen* Primary() {
    return QGuiApplication::primaryScreen();
}

} // namespace

int ScreenTwipsPerPixelX() {
    QScreen* s = Primary();
    return TwipsPerPixel(s ? s->logicalDotsPerInchX() : 96.0);
}

int ScreenTwipsPerPixelY() {
    QScreen* s = Primary();
    return TwipsPerPixel(s ? s->logicalDotsPerInchY() : 96.0);
}

int ScreenWidthTwips() {
    QScreen* s = Primary();
    return (s ? s->geometry().width() : 1024) * ScreenTwipsPerPixelX();
}

int ScreenHeightTwips() {
    QScreen* s = Primary();
    return (s ? s->geometry().height() : 768) * ScreenTwipsPerPixelY();
}

namespace {

// The last frame seen around a window in the normal state: the estimate for
// a window that the window manager has not framed yet.
QMargins LastFrame;

bool IsNormal(Qt::WindowStates states) {
    return !(states & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

bool InNormalState(const QWidget* window) {
    return IsNormal(window->windowState());
}

QSize Shrunk(const QSize& size, const QMargins& m) {
    return {size.width() - m.left() - m.right(), size.height() - m.top() - m.bottom()};
}

// Holds the outer rectangle asked for until the window manager's frame is
// known and the window is in the normal state, then sets the client area
// from it. Before the window is framed its frame is unknown, so what was set
// then was only an estimate.
class FrameKeeper final : public QObject {
public:
    explicit FrameKeeper(QWidget* window) : QObject(window), m_window(window) {
        window->installEventFilter(this);
        WatchHandle();
    }

    static FrameKeeper* Of(const QWidget* window) {
        for (QObject* child : window->children())
            if (auto* keeper = dynamic_cast<FrameKeeper*>(child))
                return keeper;
        return nullptr;
    }

    std::optional<QRect> Pending() const { return m_pending; }

    void Set(const QRect& outer) {
        QWidget* w = m_window;
        m_tries = 0;
        ++m_asked;
        if (m_framed && m_normalOnScreen && w->isVisible() && InNormalState(w)) {
            m_pending.reset();
            w->setGeometry(outer.marginsRemoved(FrameMargins(w)));
            return;
        }
        m_pending = outer;
        if (w->isVisible() && !(InNormalState(w) && m_normalOnScreen))
            return; // the window manager holds the normal place until then
        const QMargins estimate = LastFrame;
        if (!w->testAttribute(Qt::WA_WState_Created)) {
            // Not created yet: a move places the frame itself.
            w->move(outer.topLeft());
            w->resize(Shrunk(outer.size(), estimate));
        } else {
            w->setGeometry(outer.marginsRemoved(estimate));
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show:
            if (watched == m_window) {
                WatchHandle();
                KeepStateOnShow();
            }
            break;
        case QEvent::WinIdChange:
            if (watched == m_window)
                WatchHandle();
            break;
        case QEvent::Expose:
            if (watched == m_handle && m_handle->isExposed()) {
                if (!m_framed)
                    m_normalOnScreen = IsNormal(m_handle->windowStates());
                m_framed = true;
            }
            Schedule();
            break;
        case QEvent::WindowStateChange:
            // The platform's word that the window manager has changed the
            // state, which comes after the widget's own.
            if (watched == m_handle)
                m_normalOnScreen = IsNormal(m_handle->windowStates());
            Schedule();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (watched == m_handle)
                Schedule();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void WatchHandle() {
        QWindow* handle = m_window->windowHandle();
        if (handle != nullptr && handle != m_handle) {
            m_handle = handle;
            handle->installEventFilter(this);
        }
    }

    // Comes before the window is mapped. Qt first moves the native window to
    // the widget's place if the two differ, and on X11 a move takes a
    // minimised window out of that state: it would be mapped normal. A
    // minimised window keeps the native place instead; the normal place
    // asked for is still pending and is applied once it is restored.
    void KeepStateOnShow() {
        QWidget* w = m_window;
        if (m_handle == nullptr || !(w->windowState() & Qt::WindowMinimized))
            return;
        const QRect native = m_handle->geometry();
        if (native != w->geometry())
            w->setGeometry(native);
    }

    // After the window manager's events of the moment have all arrived.
    void Schedule() {
        if (m_scheduled || !m_pending)
            return;
        m_scheduled = true;
        QTimer::singleShot(0, this, [this] {
            m_scheduled = false;
            Apply();
        });
    }

    // The window manager reports a new state and the frame that goes with it
    // in separate events, so a frame read too early is put right on the
    // window's next move or resize, for a short while.
    void Apply() {
        QWidget* w = m_window;
        if (!m_pending || !m_framed || !m_normalOnScreen || !w->isVisible() || !InNormalState(w))
            return;
        const QMargins frame = FrameMargins(w);
        const QRect inner = m_pending->marginsRemoved(frame);
        if (w->geometry() == inner || m_tries == MaxTries) {
            if (!frame.isNull())
                LastFrame = frame;
            m_pending.reset();
            return;
        }
        if (m_tries++ == 0)
            QTimer::singleShot(SettleMs, this, [this, asked = m_asked] {
                if (asked == m_asked)
                    m_pending.reset();
            });
        w->setGeometry(inner);
    }

    static constexpr int MaxTries = 3;
    static constexpr int SettleMs = 500;

    QWidget* m_window;
    QPointer<QWindow> m_handle;
    std::optional<QRect> m_pending;
    // The window has been on the screen: its frame is the window manager's.
    bool m_framed = false;
    // The window manager shows the window in the normal state.
    bool m_normalOnScreen = true;
    bool m_scheduled = false;
    int m_tries = 0;
    // Counts the rectangles asked for, so a late timer leaves a newer one be.
    int m_asked = 0;
};

} // namespace

QMargins FrameMargins(const QWidget* window) {
    const QWindow* handle = window != nullptr ? window->windowHandle() : nullptr;
    return handle != nullptr ? handle->frameMargins() : QMargins();
}

QRect NormalFrameRect(const QWidget* window) {
    if (const FrameKeeper* keeper = FrameKeeper::Of(window))
        if (const auto pending = keeper->Pending())
            return *pending;
    if (window->isVisible() && !InNormalState(window))
        return window->normalGeometry().marginsAdded(LastFrame);
    // Qt's frameGeometry() keeps the frame it read at the window's last move
    // or resize by the window manager, which may have come before the window
    // was framed (a place let through to a window not yet managed); the frame
    // the window manager reports now is read afresh.
    const QMargins frame = window->isVisible() ? FrameMargins(window) : QMargins();
    return frame.isNull() ? window->frameGeometry() : window->geometry().marginsAdded(frame);
}

void SetNormalFrameRect(QWidget* window, const QRect& outer) {
    FrameKeeper* keeper = FrameKeeper::Of(window);
    if (keeper == nullptr)
        keeper = new FrameKeeper(window);
    keeper->Set(outer);
}

namespace {
std::optional<bool> PlacesKnownOverride;
}

bool WindowPlacesKnown() {
    if (PlacesKnownOverride)
        return *PlacesKnownOverride;
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

std::optional<bool> SetWindowPlacesKnown(std::optional<bool> known) {
    return std::exchange(PlacesKnownOverride, known);
}

namespace {

// Qt hands a window's transient parent to X11 only when it shows the window;
// for one already on screen the hint goes out here.
void SetTransientHint(WId window, WId owner) {
    // The offscreen platform may answer for X11 too; its windows are not
    // the server's.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    if (connection == nullptr)
        return;
    const auto ownerWindow = static_cast<xcb_window_t>(owner);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window),
                        XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &ownerWindow);
    // Out now: the window manager stacks by what it knows at the next raise.
    xcb_flush(connection);
}

} // namespace

void SetOwnerWindow(QWidget* window, QWidget* owner) {
    if (window == nullptr)
        return;
    QWindow* handle = window->windowHandle();
    if (owner != nullptr && window->isVisible() && handle != nullptr) {
        // Reparenting a shown window takes it off the screen and maps it
        // again, a round of the window manager's work. Keeping it in front
        // needs only the hint, which the owner's window must exist to carry.
        QWidget* ownerWindow = owner->window();
        const WId ownerId = ownerWindow->winId();
        handle->setTransientParent(ownerWindow->windowHandle());
        SetTransientHint(window->winId(), ownerId);
        QObject::connect(owner, &QObject::destroyed, window, [window] { delete window; });
        return;
    }
    const bool visible = window->isVisible();
    const Qt::WindowFlags flags = window->windowFlags();
    window->setParent(owner, flags | Qt::Window);
    if (visible)
        window->show();
}

void DoEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void DoEventsUntilExposed(QWidget* window, int timeoutMs) {
    DoEvents();
    const QPointer<QWidget> shown(window);
    const auto waiting = [&shown] {
        const QWindow* handle = shown ? shown->windowHandle() : nullptr;
        return handle != nullptr && shown->isVisible() && !handle->isExposed();
    };
    if (!waiting())
        return;
    // The expose is handled, and the window painted, inside processEvents;
    // the timer ends a wait for more events, and the waiting with it.
    QTimer limit;
    limit.setSingleShot(true);
    limit.start(timeoutMs);
    while (waiting() && limit.isActive())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void SetBusyPointer(bool busy) {
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        while (QApplication::overrideCursor() != nullptr)
            QApplication::restoreOverrideCursor();
}

} // namespace platform

namespace platform {

void ReleaseMouseCapture() {
    if (QWidget* grabber = QWidget::mouseGrabber())
        grabber->releaseMouse();
}

bool StartWindowDrag(QWidget* window) {
    if (window == nullptr || window->windowHandle() == nullptr)
        return false;
    return window->windowHandle()->startSystemMove();
}

} // namespace platform
