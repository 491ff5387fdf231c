#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>

// The pictures of the program's picture buttons, drawn in code: raised ("Up")
// and pressed ("Dwn") bevels, a disabled ("Dis") Edit picture and the four
// states of the toolbox's roll button. Sizes are in device-independent pixels.
QStringList ButtonPictureNames();

// An empty pixmap for a name that is not one of ButtonPictureNames().
QPixmap DrawButtonPicture(const QString& name, qreal devicePixelRatio = 1.0);

// The program's window icon, a globe under the locator grid with a path
// across it, drawn square at the given size.
QPixmap DrawWindowIcon(int size, qreal devicePixelRatio = 1.0);
