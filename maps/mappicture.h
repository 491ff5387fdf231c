#pragma once

#include <QImage>
#include <QString>

// Reads a map picture. A binary PPM (P6, maxval 255, no comments), such as
// the uncompressed pictures embedded in the program, is taken from the mapped
// file in one converting copy, far cheaper than Qt's reader going pixel by
// pixel; anything else goes through QImage's readers. Either way the same
// picture in Format_RGB32, or a null image when nothing can be read.
QImage LoadMapPicture(const QString& path);
