// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/session/editor_parts.h"

namespace quill::app {

EditorParts::EditorParts(UserChannel& channel, std::filesystem::path settingsPath)
    : session_(channel, std::move(settingsPath)), comparison_(session_)
{
    const Preferences stored = preferences_.load();
    session_.setKeepBackup(stored.keepBackup);
    session_.setEmulatorCommand(stored.emulatorCommand);
    // An emulator found on PATH and agreed to is kept as the preference.
    QObject::connect(&session_, &EditorSession::emulatorChosen, &session_, [this](const QString& commandLine) {
        Preferences preferences = preferences_.load();
        preferences.emulatorCommand = commandLine;
        preferences_.store(preferences);
    });
}

} // namespace quill::app
