// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/texture_page/preview_files.h"

#include "app/session/app_paths.h"

#include <QSaveFile>

#include <stdexcept>

namespace quill::app {

// Throws std::runtime_error naming the path and Qt's error text if the file cannot be opened,
// fully written or committed.
void writePreviewFile(const QString& name, std::span<const std::uint8_t> bytes)
{
    const QString path = GetTempDir() + QLatin1Char('/') + name;
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
    // short write leaves any earlier file at that path as it was.
    const bool written = file.open(QIODevice::WriteOnly) &&
                         file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) ==
                             static_cast<qint64>(bytes.size()) &&
                         file.commit();
    if (!written)
        throw std::runtime_error("Cannot write the preview file " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
}

} // namespace quill::app
