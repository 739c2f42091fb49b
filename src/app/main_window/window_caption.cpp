// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/main_window/window_caption.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace quill::app {

QString windowCaption(const QString& programName, bool unsaved)
{
    // For example, "Quillmore" with unsaved changes gives "Quillmore *".
    return unsaved ? programName + QStringLiteral(" *") : programName;
}

std::optional<QString> droppedFile(const QMimeData* data)
{
    // A null data pointer, a drag without URLs, or one with more than one URL gives nothing.
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1)
        return std::nullopt;
    const QUrl url = data->urls().front();
    // URLs that are not local files, and local folders, are refused.
    if (!url.isLocalFile() || QFileInfo(url.toLocalFile()).isDir())
        return std::nullopt;
    return url.toLocalFile();
}

} // namespace quill::app
