// SPDX-License-Identifier: GPL-3.0-or-later
#include "preview_files.h"

#include <QDir>
#include <QSaveFile>
#include <QStandardPaths>

#include <stdexcept>

QString GetTempDir()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // If the folder cannot be made, the path is still returned, and writing a preview file into it
    // then fails and throws.
    QDir().mkpath(folder);
    return QDir::cleanPath(folder);
}

void writePreviewFile(const QString& name, std::span<const std::uint8_t> bytes)
{
    const QString path = GetTempDir() + QLatin1Char('/') + name;
    QSaveFile file(path);
    // Each step runs only if the one before succeeded; a short write never reaches commit(), and
    // QSaveFile then drops its temporary file, leaving any earlier preview as it was.
    const bool written = file.open(QIODevice::WriteOnly) &&
                         file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) ==
                             static_cast<qint64>(bytes.size()) &&
                         file.commit();
    // errorString() describes whichever of open, write or commit failed.
    if (!written)
        throw std::runtime_error("Cannot write the preview file " + path.toStdString() + ": " +
                                 file.errorString().toStdString());
}
