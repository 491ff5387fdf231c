#pragma once

#include <QHash>
#include <QIcon>
#include <QPixmap>
#include <QSet>
#include <QString>
#include <QWidget>

// The hidden store of button pictures, loaded once and never shown. Each
// picture is drawn the first time it is asked for, at the normal or at double
// pixel density, and kept.
class frmImage : public QWidget {
    Q_OBJECT
public:
    explicit frmImage(QWidget* parent = nullptr);

    // The picture for a screen of the given density; a name the store does
    // not hold throws platform::ErrorNumber(53), a missing resource.
    QPixmap Picture(const QString& name, qreal devicePixelRatio = 1.0) const;
    bool HasPicture(const QString& name) const { return m_names.contains(name); }
    QStringList PictureNames() const { return m_names.values(); }
    // The icon of the frame and of both map windows.
    const QIcon& WindowIcon() const { return m_icon; }

private:
    QSet<QString> m_names;
    mutable QHash<QString, QPixmap> m_normal;
    mutable QHash<QString, QPixmap> m_double;
    QIcon m_icon;
};
