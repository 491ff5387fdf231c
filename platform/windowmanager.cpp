#include "windowmanager.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cmath>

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

void SetOwnerWindow(QWidget* window, QWidget* owner) {
    if (window == nullptr)
        return;
    const bool visible = window->isVisible();
    const Qt::WindowFlags flags = window->windowFlags();
    window->setParent(owner, flags | Qt::Window);
    if (visible)
        window->show();
}

void DoEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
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
