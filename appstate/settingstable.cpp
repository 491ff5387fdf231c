/*
 * Passes a table entry's section and key name on to the platform store, so callers never spell
 * them out.
 */
#include "settingstable.h"

#include "platform/settingsstore.h"

namespace Settings {

QString Read(const Key& k) {
    return platform::GetSetting(k.section, k.key, k.defaultText);
}

// The entry's own defaultText is not used here.
QString Read(const Key& k, const QString& computedDefault) {
    return platform::GetSetting(k.section, k.key, computedDefault);
}

void Write(const Key& k, const QString& value) {
    platform::SaveSetting(k.section, k.key, value);
}

bool Delete(const Key& k) {
    return platform::DeleteSetting(k.section, k.key);
}

} // namespace Settings
