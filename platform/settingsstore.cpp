/*
 * Keeps text settings under section and key, reached through a replaceable backend that is
 * QSettings by default. The free functions join both names into one path and pass it on. Reading
 * also repairs: an entry that cannot be given back as text is removed and the default returned.
 */
#include "settingsstore.h"

#include <QSettings>

#include <memory>

namespace platform {
namespace {

QString g_file;

class QSettingsBackend final : public SettingsBackend {
public:
    QVariant Value(const QString& path) override { return Open()->value(path); }
    bool Contains(const QString& path) override { return Open()->contains(path); }
    void SetValue(const QString& path, const QString& text) override {
        Open()->setValue(path, text);
    }
    // A failed write shows in status() only once sync() has tried it. Removing an absent key still
    // counts as success.
    bool Remove(const QString& path) override {
        const auto s = Open();
        s->remove(path);
        s->sync();
        return s->status() == QSettings::NoError;
    }

private:
    // Each call opens a fresh object, so a changed g_file applies from the next access; its
    // destructor writes pending changes.
    static std::unique_ptr<QSettings> Open() {
        if (!g_file.isEmpty())
            return std::make_unique<QSettings>(g_file, QSettings::IniFormat);
        return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                           QStringLiteral("Tessarine"),
                                           QStringLiteral("Tessarine"));
    }
};

QSettingsBackend g_qsettings;
SettingsBackend* g_backend = &g_qsettings;

QString Path(const QString& section, const QString& key) {
    return section + u'/' + key;
}

} // namespace

void UseSettingsFile(const QString& path) {
    g_file = path;
}

// The backend is not owned and must outlive its use here. Null restores the default, so g_backend
// is never null.
void UseSettingsBackend(SettingsBackend* backend) {
    g_backend = backend ? backend : &g_qsettings;
}

QString GetSetting(const QString& section, const QString& key, const QString& defaultValue) {
    const QString path = Path(section, key);
    const QVariant v = g_backend->Value(path);
    if (!v.isValid()) {
        // Present but unreadable ("@Invalid()" in an INI file): damaged.
        if (g_backend->Contains(path))
            g_backend->Remove(path);
        return defaultValue;
    }
    // An INI list cannot be a stored text: hand it back as text all the same
    // so that the reader's repair rule sees it as damaged.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(u',');
    // Lists must be handled before this point: they pass as convertible, but toString() yields an
    // empty string for one with several entries.
    if (!QMetaType::canConvert(v.metaType(), QMetaType::fromType<QString>())) {
        // A rectangle, a map ...: no text at all.
        g_backend->Remove(path);
        return defaultValue;
    }
    return v.toString();
}

void SaveSetting(const QString& section, const QString& key, const QString& value) {
    g_backend->SetValue(Path(section, key), value);
}

bool DeleteSetting(const QString& section, const QString& key) {
    return g_backend->Remove(Path(section, key));
}

// QSettings removes a group together with the keys below it, so the bare section name is enough.
void DeleteSection(const QString& section) {
    g_backend->Remove(section);
}

bool HasSetting(const QString& section, const QString& key) {
    return g_backend->Contains(Path(section, key));
}

} // namespace platform
