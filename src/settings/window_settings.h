// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/settings_file.h"

#include <filesystem>

namespace quill::settings {

// The main window's smallest outer size; a stored size below it is raised to it.
inline constexpr int kMinimumWindowWidth = 750;
inline constexpr int kMinimumWindowHeight = 400;

// What Settings.ini keeps of the main window between runs.
struct WindowSettings {
    int displayMode = 1; // alpha display mode of the texture preview, 1 to 3
    int backdrop = 0;    // entry of the background list, 0 ("Background: Transparent") to 7
    int width = kMinimumWindowWidth;
    int height = kMinimumWindowHeight;

    bool operator==(const WindowSettings&) const = default;
};

// Reads "DisplayMode"/"value", "Background"/"value", "form"/"Width" and
// "form"/"Weight" (sic). A display mode outside 1..3 becomes 1 and a backdrop
// outside 0..7 becomes 1 ("Background: White"); missing values read as 0 and
// so give mode 1 and the transparent backdrop. The size defaults to 650 x 400
// and is kept within the window's smallest size.
WindowSettings readWindowSettings(const SettingsFile& settings);

// Writes, in this order, "form"/"Width", "form"/"Weight", "DisplayMode"/"value"
// and "Background"/"value", each at once. Stops at the first write that fails
// and throws its SettingsWriteError.
void writeWindowSettings(const std::filesystem::path& path, const WindowSettings& settings);

} // namespace quill::settings
