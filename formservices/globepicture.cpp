#include "globepicture.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

QPixmap Draw(const QSize& size, qreal devicePixelRatio) {
    QPixmap pm(size * devicePixelRatio);
    pm.setDevicePixelRatio(devicePixelRatio);
    pm.fill(Qt::transparent);

    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const double d = std::min(size.width(), size.height()) - 4.0;
    const QRectF disc((size.width() - d) / 2, (size.height() - d) / 2, d, d);
    const QPointF c = disc.center();
    const double r = d / 2;
    // Lines and marks as drawn on a disc of radius 15 and more; thinner and
    // smaller on a smaller one, so that it still reads as a globe.
    const auto upTo = [r](double full) { return std::min(full, full * r / 15.0); };

    QRadialGradient sea(c - QPointF(r / 3, r / 3), r * 1.4);
    sea.setColorAt(0, QColor(0x9c, 0xd3, 0xf0));
    sea.setColorAt(1, QColor(0x2a, 0x6f, 0xb0));
    p.setBrush(sea);
    p.setPen(QPen(QColor(0x1b, 0x3f, 0x66), upTo(1.5)));
    p.drawEllipse(disc);

    // Meridians every 30 degrees as half-ellipses, parallels as chords.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 150), 1.0));
    for (int lon = -60; lon <= 60; lon += 30) {
        const double rx = r * std::sin(std::abs(lon) * std::numbers::pi / 180.0);
        p.drawEllipse(c, rx, r);
    }
    for (int lat = -60; lat <= 60; lat += 30) {
        const double y = c.y() - r * std::sin(lat * std::numbers::pi / 180.0);
        const double half = r * std::cos(lat * std::numbers::pi / 180.0);
        p.drawLine(QPointF(c.x() - half, y), QPointF(c.x() + half, y));
    }
    // A great-circle arc across the disc, the program's theme.
    QPainterPath arc;
    arc.moveTo(c.x() - r * 0.62, c.y() + r * 0.35);
    arc.quadTo(c.x(), c.y() - r * 0.75, c.x() + r * 0.6, c.y() - r * 0.1);
    p.setPen(QPen(QColor(0xd8, 0x20, 0x20), upTo(2.0)));
    p.drawPath(arc);
    p.setBrush(QColor(0xd8, 0x20, 0x20));
    p.drawEllipse(arc.pointAtPercent(0), upTo(3.0), upTo(3.0));
    p.setBrush(Qt::white);
    p.drawEllipse(arc.pointAtPercent(1), upTo(3.0), upTo(3.0));
    return pm;
}

} // namespace

QPixmap DrawGlobePicture(const QSize& size, qreal devicePixelRatio) {
    // The Preferences dialog shows the same picture on each of its pages:
    // the last one drawn is kept and shared. Kept as an image, which may
    // outlive the application.
    struct Drawn {
        QSize size;
        qreal devicePixelRatio = 0;
        QImage image;
    };
    static Drawn last;
    if (last.image.isNull() || last.size != size || last.devicePixelRatio != devicePixelRatio)
        last = {size, devicePixelRatio, Draw(size, devicePixelRatio).toImage()};
    return QPixmap::fromImage(last.image);
}
