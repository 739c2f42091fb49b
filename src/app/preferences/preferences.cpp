// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/preferences/preferences.h"

#include "app/preferences/user_store.h"

#include <QSettings>

#include <array>
#include <utility>

namespace quill::app {

namespace {

// These are the names the values are stored under. Renaming one makes the value already stored
// under the old name unreadable.
constexpr char kKeepBackupKey[] = "KeepBackup";
constexpr char kThemeKey[] = "Theme";
constexpr char kEmulatorCommandKey[] = "EmulatorCommand";
constexpr char kTextureEditorKey[] = "TextureEditor";
constexpr char kImportDitherKey[] = "ImportDither";
constexpr char kLanguageKey[] = "Language";

// This table gives the words the store keeps. A Theme missing from it gives an empty name in
// themeName().
constexpr std::array<std::pair<Theme, const char*>, 3> kThemeNames{{
    {Theme::System, "System"},
    {Theme::Light, "Light"},
    {Theme::Dark, "Dark"},
}};

// The stored value is trimmed and lower-cased, so " TRUE " reads as true and "0" as false. Any
// other text, such as "yes", and a missing key both give `byDefault`.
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

QString themeName(Theme theme)
{
    for (const auto& [each, name] : kThemeNames)
        if (each == theme)
            return QString::fromLatin1(name);
    return {};
}

std::optional<Theme> themeFromName(const QString& name)
{
    for (const auto& [theme, each] : kThemeNames)
        if (name.trimmed().compare(QLatin1String(each), Qt::CaseInsensitive) == 0)
            return theme;
    return std::nullopt;
}

Preferences loadPreferences(const QSettings& store)
{
    // Starting from a default-built Preferences lets each missing or unreadable value keep its
    // default.
    Preferences preferences;
    preferences.keepBackup = storedFlag(store, kKeepBackupKey, preferences.keepBackup);
    // A missing key converts to an empty string, which matches no name, so the default theme is
    // kept.
    preferences.theme = themeFromName(store.value(QLatin1String(kThemeKey)).toString()).value_or(preferences.theme);
    // A missing key gives an empty command, which is the "left empty" case.
    preferences.emulatorCommand = store.value(QLatin1String(kEmulatorCommandKey)).toString();
    preferences.textureEditor = store.value(QLatin1String(kTextureEditorKey)).toString();
    preferences.importDither = storedFlag(store, kImportDitherKey, preferences.importDither);
    preferences.language = store.value(QLatin1String(kLanguageKey)).toString().trimmed();
    return preferences;
}

bool storePreferences(QSettings& store, const Preferences& preferences)
{
    // The flags are stored as booleans. storedFlag() reads them back through their text, "true" or
    // "false".
    store.setValue(QLatin1String(kKeepBackupKey), preferences.keepBackup);
    store.setValue(QLatin1String(kThemeKey), themeName(preferences.theme));
    store.setValue(QLatin1String(kEmulatorCommandKey), preferences.emulatorCommand);
    store.setValue(QLatin1String(kTextureEditorKey), preferences.textureEditor);
    store.setValue(QLatin1String(kImportDitherKey), preferences.importDither);
    store.setValue(QLatin1String(kLanguageKey), preferences.language);
    // sync() writes the values out now, so status() reports whether that write failed.
    store.sync();
    return store.status() == QSettings::NoError;
}

Preferences PreferenceStore::load() const
{
    // Each call opens the user store afresh through openUserStore() and reads from it.
    return loadPreferences(*openUserStore());
}

bool PreferenceStore::store(const Preferences& preferences)
{
    return storePreferences(*openUserStore(), preferences);
}

QString PreferenceStore::location() const
{
    return openUserStore()->fileName();
}

} // namespace quill::app
