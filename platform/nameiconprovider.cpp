#include "nameiconprovider.h"

#include <QFileInfo>
#include <QIcon>

namespace platform {

QMimeType NameIconProvider::TypeByName(const QFileInfo& info) const {
    const QList<QMimeType> byName = m_types.mimeTypesForFileName(info.fileName());
    return byName.isEmpty() ? m_types.mimeTypeForName(QStringLiteral("application/octet-stream"))
                            : byName.constFirst();
}

QIcon NameIconProvider::icon(const QFileInfo& info) const {
    if (info.isRoot())
        return icon(Drive);
    if (info.isDir())
        return icon(Folder);
    if (info.isFile()) {
        const QMimeType type = TypeByName(info);
        QIcon themed = QIcon::fromTheme(type.iconName());
        if (themed.isNull())
            themed = QIcon::fromTheme(type.genericIconName());
        if (!themed.isNull())
            return themed;
    }
    return icon(File);
}

QString NameIconProvider::type(const QFileInfo& info) const {
    // Folders, drives, links and special files are named by what they are,
    // which Qt tells without reading them; only plain files have content.
    if (!info.isFile())
        return QFileIconProvider::type(info);
    const QMimeType type = TypeByName(info);
    return type.comment().isEmpty() ? type.name() : type.comment();
}

} // namespace platform
