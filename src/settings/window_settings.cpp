// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/window_settings.h"

#include <algorithm>

namespace quill::settings {

namespace {

constexpr int kStoredDefaultWidth = 650;
constexpr int kStoredDefaultHeight = 400;

int within(int value, int first, int last, int fallback)
{
    return value >= first && value <= last ? value : fallback;
}

} // namespace

WindowSettings readWindowSettings(const SettingsFile& settings)
{
    WindowSettings result;
    result.displayMode = within(settings.readInteger("DisplayMode", "value", 0), 1, 3, 1);
    result.backdrop = within(settings.readInteger("Background", "value", 0), 0, 7, 1);
    result.width = std::max(settings.readInteger("form", "Width", kStoredDefaultWidth), kMinimumWindowWidth);
    result.height = std::max(settings.readInteger("form", "Weight", kStoredDefaultHeight), kMinimumWindowHeight);
    return result;
}

void writeWindowSettings(const std::filesystem::path& path, const WindowSettings& settings)
{
    writeSettingsInteger(path, "form", "Width", settings.width);
    writeSettingsInteger(path, "form", "Weight", settings.height);
    writeSettingsInteger(path, "DisplayMode", "value", settings.displayMode);
    writeSettingsInteger(path, "Background", "value", settings.backdrop);
}

} // namespace quill::settings
