#pragma once

#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QWidget>

// What the screen shows where the widget lies: whatever covers it included.
inline QImage GrabScreen(const QWidget& w) {
    const QRect r(w.mapToGlobal(QPoint(0, 0)), w.size());
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, r.x(), r.y(), r.width(), r.height())
        .toImage();
}

// The window's frame on screen, as the X server places the window and the
// window manager reports the frame around it; a null rectangle before the
// window manager has framed the window. Qt's frameGeometry() keeps the frame
// it read at the window's last move or resize, which may have come before the
// window was framed.
inline QRect ScreenFrame(const QWidget& window) {
    const QString id = QString::number(window.winId());
    const auto run = [](const QString& program, const QStringList& args) {
        QProcess process;
        process.start(program, args);
        process.waitForFinished(5000);
        return QString::fromLocal8Bit(process.readAllStandardOutput());
    };
    const QString info = run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id});
    const auto field = [&info](const char* name) {
        const QRegularExpression re(QLatin1String(name) + QStringLiteral(":\\s*(-?\\d+)"));
        return re.match(info).captured(1).toInt();
    };
    const QRect client(field("Absolute upper-left X"), field("Absolute upper-left Y"),
                       field("Width"), field("Height"));
    // _NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom
    const QString extents = run(QStringLiteral("xprop"),
                                {QStringLiteral("-id"), id, QStringLiteral("_NET_FRAME_EXTENTS")});
    const QStringList parts = extents.section(QLatin1Char('='), 1).split(QLatin1Char(','));
    if (!extents.contains(QLatin1Char('=')) || parts.size() != 4)
        return {};
    return client.marginsAdded(QMargins(parts[0].trimmed().toInt(), parts[2].trimmed().toInt(),
                                        parts[1].trimmed().toInt(), parts[3].trimmed().toInt()));
}
