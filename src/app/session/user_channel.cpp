// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/session/user_channel.h"

#include "language/shown_text.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <exception>

namespace quill::app {

void guarded(UserChannel& channel, const std::function<void()>& command)
{
    // Only std::exception and what derives from it is caught and shown; anything else thrown
    // passes on to the caller.
    try {
        command();
    } catch (const std::exception& error) {
        channel.showMessage(language::shownError(error));
    }
}

QString saveChangesQuestion(const QString& path)
{
    // Only the file name is shown, so a path ending in game.dtz asks "Save changes to game.dtz?".
    return QCoreApplication::translate("quill::app::UserChannel", "Save changes to %1?")
        .arg(QFileInfo(path).fileName());
}

} // namespace quill::app
