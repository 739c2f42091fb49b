// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

class QSettings;

namespace quill::app {

// The first-run marker's value name in the per-user store.
inline constexpr char kRunModeKey[] = "RunMode";

// Organisation and application names, which also place the per-user files.
void setProgramIdentity();

// The per-user store of the first-run marker, the recent files and the
// preferences: the registry key "Software\Ravelin\Quillmore" on Windows, Qt's
// per-user settings file elsewhere. Never Settings.ini.
std::unique_ptr<QSettings> openUserStore();

} // namespace quill::app
