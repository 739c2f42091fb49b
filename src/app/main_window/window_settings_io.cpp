// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window/window_settings_io.h"

#include "language/shown_text.h"
#include "settings/settings_file.h"

#include <QCoreApplication>
#include <QEvent>

namespace quill::app {

bool storeWindowSettings(const std::filesystem::path& path, const settings::WindowSettings& settings,
                         const std::function<void(const QString&)>& showMessage)
{
    try {
        settings::writeWindowSettings(path, settings);
        return true;
    } catch (const settings::SettingsWriteError& error) {
        showMessage(language::shownError(error));
        return false;
    }
}

CloseWatcher::CloseWatcher(QObject* window, std::function<void()> onClose)
    : QObject(window), onClose_(std::move(onClose))
{
    window->installEventFilter(this);
}

bool CloseWatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != parent() || event->type() != QEvent::Close || forwarding_)
        return false;
    // The window decides first: a close it refuses (one asked for while a file
    // is being saved waits) stores nothing, so a failed write is reported once.
    forwarding_ = true;
    QCoreApplication::sendEvent(watched, event);
    forwarding_ = false;
    if (event->isAccepted())
        onClose_();
    return true;
}

} // namespace quill::app
