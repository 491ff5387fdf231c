#pragma once

#include <QFileIconProvider>
#include <QList>
#include <QMimeDatabase>

#include <utility>

// Icons and type names for a file dialog, found from a file's name alone.
// Qt's own provider reads a file whose name says nothing, to guess its type
// from the content; in a folder such as /proc that read can block for good
// and take the program with it. This one never opens a file.
namespace platform {

class NameIconProvider final : public QFileIconProvider {
public:
    // Files matching one of `patterns` of the form "*.ext" are of type
    // `typeName`, the program's own name for them; other patterns ("*",
    // "*.*") name no type. Called before the provider is in use.
    void NameType(const QString& typeName, const QStringList& patterns);

    using QFileIconProvider::icon;
    QIcon icon(const QFileInfo& info) const override;
    QString type(const QFileInfo& info) const override;

private:
    QMimeType TypeByName(const QFileInfo& info) const;

    QMimeDatabase m_types;
    // Ending (".trk") and the type name it gives.
    QList<std::pair<QString, QString>> m_named;
};

} // namespace platform
