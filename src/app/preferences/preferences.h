// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

class QSettings;

namespace quill::app {

// The window's colours: as the desktop gives them, or a light or dark palette.
enum class Theme { System, Light, Dark };

// The name a theme is stored under ("System", "Light", "Dark").
QString themeName(Theme theme);
// The theme stored as `name`, in any case; nothing for a name no theme has.
std::optional<Theme> themeFromName(const QString& name);

// What the user chooses in Edit > "Preferences…", kept in the per-user store
// beside the first-run marker. A new preference is a field here, a key in
// preferences.cpp and a row of the dialog.
struct Preferences {
    // Before the first save over a file, the file as it was is kept beside it as NAME.bak.
    bool keepBackup = true;
    Theme theme = Theme::System;
    // "Save and run": the emulator's command line, "%f" standing for the disc
    // image; empty, one found on PATH is offered.
    QString emulatorCommand;
    // "Edit in external program": the paint program's executable; empty, the
    // desktop's program for PNG files.
    QString textureEditor;
    // The texture import's "Dither" choice, as the user left it.
    bool importDither = true;
    // The translation's locale name ("de"); empty, the system's language.
    // Read once at start, before the first window.
    QString language;

    bool operator==(const Preferences&) const = default;
};

// The stored preferences; a value never stored, or stored as no valid value, takes its default.
Preferences loadPreferences(const QSettings& store);
// False when the store could not be written.
bool storePreferences(QSettings& store, const Preferences& preferences);

// The preferences as the per-user store keeps them between runs: what the
// window is given to show them and to keep the user's choice.
class PreferenceStore {
public:
    Preferences load() const;
    // False when the store could not be written.
    bool store(const Preferences& preferences);
    // Where they are kept (a file, or the registry key on Windows), to name when storing fails.
    QString location() const;
};

} // namespace quill::app
