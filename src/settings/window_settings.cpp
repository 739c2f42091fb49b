// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/window_settings.h"

#include <algorithm>

namespace quill::settings {

namespace {

// Used when form/Width or form/Weight is missing or not a number; the minimum is applied
// afterwards, so this width of 650 ends up as 750 while the height stays 400.
constexpr int kStoredDefaultWidth = 650;
constexpr int kStoredDefaultHeight = 400;

} // namespace

std::optional<DisplayMode> displayModeFromNumber(int number)
{
    // Bounded by the enum's first and last numbers, so 0, which a missing key reads as, and 4 both
    // give nothing.
    if (number < numberOf(DisplayMode::Colours) || number > numberOf(DisplayMode::Mixed))
        return std::nullopt;
    return static_cast<DisplayMode>(number);
}

std::optional<Backdrop> backdropFromNumber(int number)
{
    if (number < 0 || number >= kBackdropCount)
        return std::nullopt;
    return static_cast<Backdrop>(number);
}

DisplayMode nextDisplayMode(DisplayMode mode)
{
    // The remainder wraps the last mode round: 1 gives 2, 2 gives 3, and 3 % 3 + 1 gives 1.
    return static_cast<DisplayMode>(numberOf(mode) % 3 + 1);
}

WindowSettings readWindowSettings(const SettingsFile& settings)
{
    WindowSettings result;
    result.displayMode =
        displayModeFromNumber(settings.readInteger("DisplayMode", "value", 0)).value_or(DisplayMode::Colours);
    // A missing key reads as 0 and so gives Transparent; only numbers outside 0..7 fall back to
    // White.
    result.backdrop = backdropFromNumber(settings.readInteger("Background", "value", 0)).value_or(Backdrop::White);
    result.width = std::max(settings.readInteger("form", "Width", kStoredDefaultWidth), kMinimumWindowWidth);
    // "Weight" is the key name the file uses for the height.
    result.height = std::max(settings.readInteger("form", "Weight", kStoredDefaultHeight), kMinimumWindowHeight);
    return result;
}

void writeWindowSettings(const std::filesystem::path& path, const WindowSettings& settings)
{
    // Each call rewrites the whole file, so when a later write throws, the keys written before it
    // stay written.
    writeSettingsInteger(path, "form", "Width", settings.width);
    writeSettingsInteger(path, "form", "Weight", settings.height);
    writeSettingsInteger(path, "DisplayMode", "value", numberOf(settings.displayMode));
    writeSettingsInteger(path, "Background", "value", numberOf(settings.backdrop));
}

} // namespace quill::settings
