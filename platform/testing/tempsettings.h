#pragma once

#include "../settingsstore.h"

#include <QSettings>
#include <QTemporaryDir>

namespace platform::testing {

// Points the settings store at a fresh INI file for the life of the object.
class TempSettings {
public:
    TempSettings() { UseSettingsFile(path()); }
    ~TempSettings() { UseSettingsFile({}); }
    TempSettings(const TempSettings&) = delete;
    TempSettings& operator=(const TempSettings&) = delete;

    QString path() const { return m_dir.filePath(QStringLiteral("Tessarine.ini")); }
    bool has(const QString& section, const QString& key) const { return HasSetting(section, key); }
    QString get(const QString& section, const QString& key) const {
        return GetSetting(section, key, QStringLiteral("<absent>"));
    }

private:
    QTemporaryDir m_dir;
};

} // namespace platform::testing
