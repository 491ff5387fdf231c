#include "maplabel.h"

#include "appstate/appstate.h"

using platform::ClassicMouse;

MapLabel::MapLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {
    // The pointer's offset from the label's corner, in twips.
    auto* mouse = new ClassicMouse(
        this, [](QPointF p) { return QPointF(p.x() * TwipsPerPixelX, p.y() * TwipsPerPixelY); });
    connect(mouse, &ClassicMouse::MouseDown, this, &MapLabel::MouseDown);
    connect(mouse, &ClassicMouse::MouseMove, this, &MapLabel::MouseMove);
    connect(mouse, &ClassicMouse::MouseUp, this, &MapLabel::MouseUp);
    connect(mouse, &ClassicMouse::Click, this, &MapLabel::Click);
    connect(mouse, &ClassicMouse::ReleasedOutside, this, &MapLabel::ReleasedOutside);
    connect(mouse, &ClassicMouse::DblClick, this, &MapLabel::DblClick);
}

void MapLabel::FitToText() {
    // What the label's own size hint measures: the text unwrapped in a
    // 2000-pixel box, centring dropped, no frame, margin or indent here.
    const int flags = int(alignment() & ~(Qt::AlignVCenter | Qt::AlignHCenter));
    resize(fontMetrics().boundingRect(0, 0, 2000, 2000, flags, text()).size());
}
