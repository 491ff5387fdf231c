/*
 * Draws each named button picture at scales 1.0 and 2.0 when constructed, then hands out copies by
 * name; a name that was not drawn makes Picture throw a file-not-found error.
 */
#include "frmimage.h"

#include "buttonpictures.h"
#include "platform/errornumber.h"

frmImage::frmImage(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmImage"));
    setEnabled(false);
    setAttribute(Qt::WA_DontShowOnScreen);
    for (const QString& name : ButtonPictureNames()) {
        m_normal.insert(name, DrawButtonPicture(name, 1.0));
        m_double.insert(name, DrawButtonPicture(name, 2.0));
    }
}

QPixmap frmImage::Picture(const QString& name, qreal devicePixelRatio) const {
    // Ratios between the two scales, such as 1.25, use the double-size set.
    const auto& pictures = devicePixelRatio > 1.0 ? m_double : m_normal;
    const auto it = pictures.constFind(name);
    if (it == pictures.constEnd())
        throw platform::ErrorNumber(platform::Err::FileNotFound);
    return *it;
}
