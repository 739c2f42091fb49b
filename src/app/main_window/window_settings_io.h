// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/window_settings.h"

#include <QObject>
#include <QString>

#include <filesystem>
#include <functional>

namespace quill::app {

// Applies stored settings to the main window as the user's own choices would:
// the backdrop, then the alpha display mode, then the size. `Window` offers
// setBackdrop(), setDisplayMode() and QWidget's resize().
template <class Window>
void applyWindowSettings(Window& window, const settings::WindowSettings& settings)
{
    window.setBackdrop(settings.backdrop);
    window.setDisplayMode(settings.displayMode);
    window.resize(settings.width, settings.height);
}

// What the main window shows now, to be stored when it closes.
template <class Window>
settings::WindowSettings currentWindowSettings(const Window& window)
{
    return {window.displayMode(), window.backdrop(), window.width(), window.height()};
}

// Writes the settings when the main window closes. A failed write is shown
// once through `showMessage` and the remaining values are skipped; the window
// closes either way, so the user can always quit. Returns whether all were written.
bool storeWindowSettings(const std::filesystem::path& path, const settings::WindowSettings& settings,
                         const std::function<void(const QString&)>& showMessage);

// Runs an action whenever the watched window closes: after the window's own
// close handler has accepted the close event, before the window goes.
class CloseWatcher : public QObject {
public:
    CloseWatcher(QObject* window, std::function<void()> onClose);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> onClose_;
    bool forwarding_ = false;
};

// The whole round for the main window: applies the settings from `path` now
// and stores them there whenever the window closes ("Exit", Alt+F4, the close
// box or a "Close" button alike).
template <class Window>
void keepWindowSettings(Window& window, const std::filesystem::path& path,
                        std::function<void(const QString&)> showMessage)
{
    applyWindowSettings(window, settings::readWindowSettings(settings::SettingsFile(path)));
    new CloseWatcher(&window, [&window, path, showMessage = std::move(showMessage)] {
        storeWindowSettings(path, currentWindowSettings(window), showMessage);
    });
}

} // namespace quill::app
