// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/settings_file.h"

#include <filesystem>
#include <optional>

namespace quill::settings {

// The main window's smallest outer size; a stored size below it is raised to it.
inline constexpr int kMinimumWindowWidth = 750;
inline constexpr int kMinimumWindowHeight = 400;

// How the texture preview shows a level; Settings.ini keeps the number.
enum class DisplayMode { Colours = 1, Alpha = 2, Mixed = 3 };

// What the preview is drawn over, in the order of the background list;
// Settings.ini keeps the number.
enum class Backdrop { Transparent, White, LightGreen, Green, Aero, Yellow, Pink, Gray };
inline constexpr int kBackdropCount = 8;

// The display mode stored as `number`, or nothing outside 1..3.
std::optional<DisplayMode> displayModeFromNumber(int number);
// The backdrop stored as `number`, or nothing outside 0..7.
std::optional<Backdrop> backdropFromNumber(int number);
inline int numberOf(DisplayMode mode) { return static_cast<int>(mode); }
inline int numberOf(Backdrop backdrop) { return static_cast<int>(backdrop); }
// Ctrl+A's order: colours, alpha, mixed, colours again.
DisplayMode nextDisplayMode(DisplayMode mode);

// What Settings.ini keeps of the main window between runs.
struct WindowSettings {
    DisplayMode displayMode = DisplayMode::Colours;
    Backdrop backdrop = Backdrop::Transparent;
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
