#pragma once

#include <QImage>
#include <QString>

// Reads a map picture. A 32-bit, top-down, uncompressed BMP whose pixels are
// already those of an RGB32 image, as the pictures embedded in the program
// are, is shown where it lies when it is a resource, and copied once
// otherwise; anything else goes through QImage's readers. Either way the
// same picture in Format_RGB32, or a null image when nothing can be read.
QImage LoadMapPicture(const QString& path);
