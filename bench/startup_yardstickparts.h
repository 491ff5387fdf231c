#pragma once

// What the yardstick and the floor build alike.
#include <QColor>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>

// A picture of one colour, made as cheaply as the program's own embedded
// pictures are read.
inline QPixmap FilledPicture(int width, int height, QColor color) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return QPixmap::fromImage(image);
}

// Four menus of four items, as many as the program's first levels show.
inline void AddYardstickMenus(QMenuBar* bar) {
    const char* const menus[][5] = {
        {"&File", "&New", "&Open...", "&Save", "E&xit"},
        {"&Edit", "&Locations...", "&Preferences...", "&Find", "Toolbox"},
        {"&Display", "&US Map", "&World Map", "&Refresh", "Grids"},
        {"&Help", "&Contents", "&Search...", "&About", "Tips"}};
    for (const auto& menu : menus) {
        QMenu* m = bar->addMenu(QString::fromLatin1(menu[0]));
        for (int i = 1; i < 5; ++i)
            m->addAction(QString::fromLatin1(menu[i]));
    }
}
