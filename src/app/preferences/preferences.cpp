// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/preferences/preferences.h"

#include <QSettings>

namespace quill::app {

namespace {

constexpr char kKeepBackupKey[] = "KeepBackup";

bool storedFlag(const QSettings& store, const char* key, bool byDefault)
{
    const QVariant value = store.value(QLatin1String(key));
    if (!value.isValid())
        return byDefault;
    const QString text = value.toString().trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("0"))
        return false;
    return byDefault;
}

} // namespace

Preferences loadPreferences(const QSettings& store)
{
    Preferences preferences;
    preferences.keepBackup = storedFlag(store, kKeepBackupKey, preferences.keepBackup);
    return preferences;
}

bool storePreferences(QSettings& store, const Preferences& preferences)
{
    store.setValue(QLatin1String(kKeepBackupKey), preferences.keepBackup);
    store.sync();
    return store.status() == QSettings::NoError;
}

} // namespace quill::app
