// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/session/editor_parts.h"

namespace quill::app {

EditorParts::EditorParts(UserChannel& channel, std::filesystem::path settingsPath)
    : session_(channel, std::move(settingsPath)), comparison_(session_)
{
    session_.setKeepBackup(preferences_.load().keepBackup);
}

} // namespace quill::app
