#pragma once

#include <QFont>
#include <QString>

namespace platform {

// The forms ask for their faces by name and point size; on this system
// "Arial" maps to a metric-compatible face.
inline QFont FormFont(double points, bool bold, const QString& family = QStringLiteral("Arial")) {
    QFont f(family);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

} // namespace platform
