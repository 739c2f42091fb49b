// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tables/window_settings.h"

#include <QString>

#include <filesystem>
#include <functional>

namespace quill::app {

// Applies stored settings to the main window as the user's own choices would:
// the backdrop, then the alpha display mode, then the size. `Window` offers
// setBackdrop(int), setDisplayMode(int) and QWidget's resize().
template <class Window>
void applyWindowSettings(Window& window, const tables::WindowSettings& settings)
{
    window.setBackdrop(settings.backdrop);
    window.setDisplayMode(settings.displayMode);
    window.resize(settings.width, settings.height);
}

// What the main window shows now, to be stored when it closes.
template <class Window>
tables::WindowSettings currentWindowSettings(const Window& window)
{
    return {window.displayMode(), window.backdrop(), window.width(), window.height()};
}

// Writes the settings when the main window closes. A failed write is shown
// once through `showMessage` and the remaining values are skipped; the window
// closes either way, so the user can always quit. Returns whether all were written.
bool storeWindowSettings(const std::filesystem::path& path, const tables::WindowSettings& settings,
                         const std::function<void(const QString&)>& showMessage);

} // namespace quill::app
