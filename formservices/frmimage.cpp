#include "frmimage.h"

#include "buttonpictures.h"
#include "platform/errornumber.h"

frmImage::frmImage(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmImage"));
    setEnabled(false);
    setAttribute(Qt::WA_DontShowOnScreen);
    const QStringList names = ButtonPictureNames();
    m_names = QSet<QString>(names.begin(), names.end());
    // Title bars, the task bar and the window list ask for these sizes; a
    // sharp screen takes the double ones.
    for (const int size : {16, 24, 32, 48}) {
        m_icon.addPixmap(DrawWindowIcon(size, 1.0));
        m_icon.addPixmap(DrawWindowIcon(size, 2.0));
    }
}

QPixmap frmImage::Picture(const QString& name, qreal devicePixelRatio) const {
    if (!m_names.contains(name))
        throw platform::ErrorNumber(platform::Err::FileNotFound);
    // Drawn on first use: start-up shows only the raised pictures, and the
    // sharp ones only a sharp screen asks for.
    const bool sharp = devicePixelRatio > 1.0;
    QHash<QString, QPixmap>& drawn = sharp ? m_double : m_normal;
    auto it = drawn.find(name);
    if (it == drawn.end())
        it = drawn.insert(name, DrawButtonPicture(name, sharp ? 2.0 : 1.0));
    return *it;
}
