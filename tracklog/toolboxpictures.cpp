/*
 * Paints two small pictures in code, in logical coordinates on a pixmap scaled for the screen's
 * pixel ratio.
 */
#include "toolboxpictures.h"

#include <QPainter>
#include <QPolygon>

namespace {

QPixmap Blank(int size, qreal dpr, const QColor& fill) {
    // Allocates physical pixels: size 20 at ratio 1.5 gives 30 by 30, while painting still uses 0
    // to 19.
    QPixmap p(static_cast<int>(size * dpr), static_cast<int>(size * dpr));
    p.setDevicePixelRatio(dpr);
    p.fill(fill);
    return p;
}

} // namespace

QPixmap ControlBoxPicture(qreal dpr) {
    QPixmap p = Blank(20, dpr, QColor(192, 192, 192));
    QPainter g(&p);
    g.setPen(Qt::white);
    g.drawLine(0, 0, 19, 0);
    g.drawLine(0, 0, 0, 19);
    g.setPen(QColor(128, 128, 128));
    // Starts at 1 so that the white edge keeps its corner pixels.
    g.drawLine(19, 1, 19, 19);
    g.drawLine(1, 19, 19, 19);
    // The bar, with its shadow.
    g.fillRect(4, 9, 12, 3, Qt::white);
    // The bar covers columns 4 to 15 and rows 9 to 11, so the shadow runs along row 12 and column
    // 16.
    g.setPen(Qt::black);
    g.drawLine(5, 12, 16, 12);
    g.drawLine(16, 10, 16, 12);
    return p;
}

QPixmap HelpArrowPicture(qreal dpr) {
    QPixmap p = Blank(16, dpr, Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing, false);
    g.setPen(Qt::black);
    g.setBrush(Qt::white);
    g.drawPolygon(QPolygon({QPoint(1, 1), QPoint(1, 12), QPoint(4, 9), QPoint(6, 14), QPoint(8, 13),
                            QPoint(6, 8), QPoint(10, 8)}));
    QFont f = g.font();
    f.setPixelSize(10);
    f.setBold(true);
    g.setFont(f);
    g.drawText(QRect(9, 0, 7, 12), Qt::AlignCenter, QStringLiteral("?"));
    return p;
}
