// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/session/app_paths.h"

#include <QDir>
#include <QStandardPaths>

namespace quill::app {

QString appDataFolder()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // The result of mkpath is not checked; a folder that could not be made shows up when a file is
    // written into it.
    QDir().mkpath(folder);
    return QDir::cleanPath(folder);
}

std::filesystem::path toPath(const QString& path)
{
    // Going through UTF-16 keeps every character of a name on Windows, where a narrow string would
    // pass through the local code page.
    return std::filesystem::path(path.toStdU16String());
}

QString fromPath(const std::filesystem::path& path)
{
    return QString::fromStdU16String(path.u16string());
}

} // namespace quill::app
