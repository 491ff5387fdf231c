#include "settingsstore.h"

#include <QSettings>

#include <memory>

namespace platform {
namespace {

QString g_file;

std::unique_ptr<QSettings> Open() {
    if (!g_file.isEmpty())
        return std::make_unique<QSettings>(g_file, QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("Tessarine"), QStringLiteral("Tessarine"));
}

QString Path(const QString& section, const QString& key) {
    return section + u'/' + key;
}

} // namespace

void UseSettingsFile(const QString& path) {
    g_file = path;
}

QString GetSetting(const QString& section, const QString& key, const QString& defaultValue) {
    const auto s = Open();
    const QVariant v = s->value(Path(section, key));
    if (!v.isValid())
        return defaultValue;
    // An INI list or a non-text value cannot be a stored text: hand it back as
    // text all the same so that the reader's repair rule sees it as damaged.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(u',');
    return v.toString();
}

void SaveSetting(const QString& section, const QString& key, const QString& value) {
    auto s = Open();
    s->setValue(Path(section, key), value);
}

void DeleteSetting(const QString& section, const QString& key) {
    auto s = Open();
    s->remove(Path(section, key));
}

void DeleteSection(const QString& section) {
    auto s = Open();
    s->remove(section);
}

bool HasSetting(const QString& section, const QString& key) {
    const auto s = Open();
    return s->contains(Path(section, key));
}

} // namespace platform
