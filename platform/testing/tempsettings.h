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

// For its life the store behaves as on a read-only INI file at `path`: values
// read as stored, writes and deletes never reach the file. (A chmod does not
// stop a test that runs as root.)
class ReadOnlySettingsFile final : public SettingsBackend {
public:
    explicit ReadOnlySettingsFile(const QString& path) : m_path(path) { UseSettingsBackend(this); }
    ~ReadOnlySettingsFile() override { UseSettingsBackend(nullptr); }
    ReadOnlySettingsFile(const ReadOnlySettingsFile&) = delete;
    ReadOnlySettingsFile& operator=(const ReadOnlySettingsFile&) = delete;

    QVariant Value(const QString& key) override {
        return QSettings(m_path, QSettings::IniFormat).value(key);
    }
    bool Contains(const QString& key) override {
        return QSettings(m_path, QSettings::IniFormat).contains(key);
    }
    void SetValue(const QString&, const QString&) override { ++m_refusedWrites; }
    bool Remove(const QString&) override {
        ++m_refusedDeletes;
        return false;
    }

    int refusedWrites() const { return m_refusedWrites; }
    int refusedDeletes() const { return m_refusedDeletes; }

private:
    QString m_path;
    int m_refusedWrites = 0;
    int m_refusedDeletes = 0;
};

} // namespace platform::testing
