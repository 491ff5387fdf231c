/*
 * Paints the page picture in logical pixels on a pixmap scaled for the screen's pixel ratio.
 */
#include "pagepictures.h"

#include <QPainter>

QPixmap DrawPagePicture(bool landscape, int longSide, qreal devicePixelRatio) {
    const int shortSide = longSide * 3 / 4;
    const QSize size = landscape ? QSize(longSide, shortSide) : QSize(shortSide, longSide);
    QPixmap picture(size * devicePixelRatio);
    picture.setDevicePixelRatio(devicePixelRatio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // The half-pixel offset centres the one-pixel pen on whole pixels, keeping the outline sharp.
    // A long side of 32 gives a 32 by 24 sheet.
    const QRectF sheet(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    painter.fillRect(sheet, Qt::white);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(sheet);
    painter.setPen(QPen(Qt::darkGray, 1));
    for (double y = 5.5; y < size.height() - 4; y += 4)
        painter.drawLine(QPointF(4, y), QPointF(size.width() - 5, y));
    return picture;
}
