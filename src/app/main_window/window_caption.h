// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

class QMimeData;

namespace quill::app {

// The window's caption: the program's name, with " *" while there are unsaved changes.
QString windowCaption(const QString& programName, bool unsaved);

// The one local file a drag carries; nothing for several files, a folder or no file.
std::optional<QString> droppedFile(const QMimeData* data);

} // namespace quill::app
