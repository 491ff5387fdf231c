#pragma once

#include <QString>
#include <QVariant>

// The per-user store of named text values, always under the application name
// "Tessarine". Writes that fail are ignored by design: the program carries on
// with the value it holds in memory.
namespace platform {

// Gives the stored text, or `defaultValue` when the key is absent. A stored
// value that cannot be turned into text is deleted and taken as absent.
QString GetSetting(const QString& section, const QString& key, const QString& defaultValue = {});
void SaveSetting(const QString& section, const QString& key, const QString& value);
// True when the key is gone from the stored file; false when the delete could
// not reach it (a read-only file), so a second read would give the value back.
bool DeleteSetting(const QString& section, const QString& key);
void DeleteSection(const QString& section);
bool HasSetting(const QString& section, const QString& key);

// Redirects the store to an INI file (tests); an empty path goes back to the
// native per-user store.
void UseSettingsFile(const QString& path);

// Where the values are kept, by "section/key" path. The store runs on
// QSettings unless another backend is put in its place.
class SettingsBackend {
public:
    virtual ~SettingsBackend() = default;
    // Invalid when absent.
    virtual QVariant Value(const QString& path) = 0;
    virtual bool Contains(const QString& path) = 0;
    virtual void SetValue(const QString& path, const QString& text) = 0;
    // Removes a key, or a section with its keys; true when that reached the file.
    virtual bool Remove(const QString& path) = 0;
};

// Puts `backend` (not owned) under the store; nullptr goes back to QSettings.
void UseSettingsBackend(SettingsBackend* backend);

} // namespace platform
