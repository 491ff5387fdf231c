#include "frmimage.h"

#include "buttonpictures.h"
#include "platform/errornumber.h"

frmImage::frmImage(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmImage"));
    setEnabled(false);
    setAttribute(Qt::WA_DontShowOnScreen);
    for (const QString& name : ButtonPictureNames())
        m_normal.insert(name, DrawButtonPicture(name, 1.0));
}

QPixmap frmImage::Picture(const QString& name, qreal devicePixelRatio) const {
    const auto it = m_normal.constFind(name);
    if (it == m_normal.constEnd())
        throw platform::ErrorNumber(platform::Err::FileNotFound);
    if (devicePixelRatio <= 1.0)
        return *it;
    // The sharp pictures only where a screen asks for them: drawing them all
    // would cost every start-up on an ordinary screen.
    auto sharp = m_double.find(name);
    if (sharp == m_double.end())
        sharp = m_double.insert(name, DrawButtonPicture(name, 2.0));
    return *sharp;
}
