#pragma once

#include <QString>

// The per-user store of named text values, always under the application name
// "Tessarine". Writes that fail are ignored by design: the program carries on
// with the value it holds in memory.
namespace platform {

QString GetSetting(const QString& section, const QString& key, const QString& defaultValue = {});
void SaveSetting(const QString& section, const QString& key, const QString& value);
void DeleteSetting(const QString& section, const QString& key);
void DeleteSection(const QString& section);
bool HasSetting(const QString& section, const QString& key);

// Redirects the store to an INI file (tests); an empty path goes back to the
// native per-user store.
void UseSettingsFile(const QString& path);

} // namespace platform
