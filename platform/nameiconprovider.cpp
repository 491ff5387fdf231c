#include "nameiconprovider.h"

#include <QFileInfo>
#include <QIcon>

namespace platform {

void NameIconProvider::NameType(const QString& typeName, const QStringList& patterns) {
    for (const QString& pattern : patterns) {
        const QString trimmed = pattern.trimmed();
        const QString ending = trimmed.mid(1);
        if (!trimmed.startsWith(QStringLiteral("*.")) || ending.size() < 2 ||
            ending.contains(u'*') || ending.contains(u'?') || ending.contains(u'['))
            continue;
        m_named.append({ending, typeName});
    }
}

QMimeType NameIconProvider::TypeByName(const QFileInfo& info) const {
    // The name only: the database then neither opens nor stats the file.
    return m_types.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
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
    // Matched without regard to case, as the dialog's filter matches them.
    const QString name = info.fileName();
    for (const auto& [ending, typeName] : m_named)
        if (name.size() > ending.size() && name.endsWith(ending, Qt::CaseInsensitive))
            return typeName;
    const QMimeType type = TypeByName(info);
    return type.comment().isEmpty() ? type.name() : type.comment();
}

} // namespace platform
