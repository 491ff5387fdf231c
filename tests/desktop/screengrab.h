#pragma once

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>

// What the screen shows where the widget lies: whatever covers it included.
inline QImage GrabScreen(const QWidget& w) {
    const QRect r(w.mapToGlobal(QPoint(0, 0)), w.size());
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
        .toImage();
}
