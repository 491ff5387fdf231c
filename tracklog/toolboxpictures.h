#pragma once

#include <QPixmap>

// The toolbox's own small pictures: the control box (a grey square with a
// white bar) and the context-help arrow with a question mark.
QPixmap ControlBoxPicture(qreal devicePixelRatio = 1.0);
QPixmap HelpArrowPicture(qreal devicePixelRatio = 1.0);
