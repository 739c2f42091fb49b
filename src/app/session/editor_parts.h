// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "app/preferences/preferences.h"
#include "app/preferences/recent_files.h"
#include "app/session/comparison_state.h"
#include "app/session/editor_session.h"
#include "settings/settings_file.h"

#include <filesystem>

namespace quill::app {

class UserChannel;

// What the main window works over, made where the program starts and given to
// the window: the editing session, the comparison with another file, the
// recent files and the stored preferences. The window shows them and turns
// the user's commands into their calls, but owns none of them.
class EditorParts {
public:
    // Row and column captions come from the Settings.ini at `settingsPath`;
    // Save keeps a backup, and Save and run starts the emulator, as the stored
    // preferences say.
    explicit EditorParts(UserChannel& channel,
                         std::filesystem::path settingsPath = settings::defaultSettingsPath());

    EditorSession& session() { return session_; }
    ComparisonState& comparison() { return comparison_; }
    RecentFiles& recentFiles() { return recentFiles_; }
    PreferenceStore& preferences() { return preferences_; }

private:
    EditorSession session_;
    ComparisonState comparison_;
    RecentFiles recentFiles_;
    PreferenceStore preferences_;
};

} // namespace quill::app
