// SPDX-License-Identifier: GPL-3.0-or-later
#include "window_settings_io.h"

#include <QEvent>

namespace quill::app {

bool storeWindowSettings(const std::filesystem::path& path, const tables::WindowSettings& settings,
                         const std::function<void(const QString&)>& showMessage)
{
    try {
        // Only SettingsWriteError is caught here; any other exception leaves the function.
        tables::writeWindowSettings(path, settings);
        return true;
    } catch (const tables::SettingsWriteError& error) {
        showMessage(QString::fromStdString(error.what()));
        return false;
    }
}

CloseWatcher::CloseWatcher(QObject* window, std::function<void()> onClose)
    : QObject(window), onClose_(std::move(onClose))
{
    // The watcher is the window's child, so it lives exactly as long as the window it filters.
    window->installEventFilter(this);
}

bool CloseWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parent() && event->type() == QEvent::Close)
        onClose_();
    // Returning false lets the close event reach the window, so the watcher only observes and
    // never blocks closing.
    return false;
}

} // namespace quill::app
