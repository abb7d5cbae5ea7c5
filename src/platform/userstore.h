#pragma once
// The per-user settings store under the application title (the old
// GetSetting/SaveSetting/DeleteSetting): text values by section and key,
// kept by QSettings for organisation and application "Tollvane".
#include <QString>

namespace tv {

// The stored text, or defaultValue when the key is missing.
QString getSetting(const QString &section, const QString &key,
                   const QString &defaultValue = QString());
void saveSetting(const QString &section, const QString &key, const QString &value);
// Removes one key, or the whole section when key is empty.
void deleteSetting(const QString &section, const QString &key = QString());

// Tests point the store at an INI file of their own (under a temporary
// folder) so that the real user's settings are never touched; an empty path
// returns to the real store.
void setUserStoreFile(const QString &iniPath);

} // namespace tv
