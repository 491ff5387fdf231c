#pragma once

#include <QHash>
#include <QPixmap>
#include <QString>
#include <QWidget>

// The hidden store of button pictures, loaded once and never shown. Each
// picture is kept at the normal and at double pixel density.
class frmImage : public QWidget {
    Q_OBJECT
public:
    explicit frmImage(QWidget* parent = nullptr);

    // The picture for a screen of the given density; a name the store does
    // not hold throws platform::ErrorNumber(53), a missing resource.
    QPixmap Picture(const QString& name, qreal devicePixelRatio = 1.0) const;
    bool HasPicture(const QString& name) const { return m_normal.contains(name); }
    QStringList PictureNames() const { return m_normal.keys(); }

private:
    QHash<QString, QPixmap> m_normal;
    mutable QHash<QString, QPixmap> m_double;
};
