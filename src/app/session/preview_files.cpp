// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/session/preview_files.h"

#include "app/session/app_paths.h"

#include <QCoreApplication>
#include <QTemporaryFile>

#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace quill::app {

namespace {

[[noreturn]] void cannotWrite(const QString& path, const QString& why)
{
    throw std::runtime_error(
        QCoreApplication::translate("quill::app::PreviewFiles", "Cannot write the preview file %1: %2")
            .arg(path, why)
            .toStdString());
}

} // namespace

void writePreviewFile(const QString& name, std::span<const std::uint8_t> bytes)
{
    // Previews are redrawn on every click and are worth nothing after a crash,
    // so they are not flushed to disk. The old file is removed before the new
    // one is renamed into its place: ext4 flushes a file renamed over another,
    // which made showing a texture wait on the disk. A reader may find no file
    // for a moment, never half a file.
    const QString path = appDataFolder() + QLatin1Char('/') + name;
    QTemporaryFile part(path + QStringLiteral(".XXXXXX"));
    const bool written = part.open() &&
                         part.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) ==
                             static_cast<qint64>(bytes.size()) &&
                         part.flush();
    if (!written)
        cannotWrite(path, part.errorString());
    part.close();
    std::error_code error;
    std::filesystem::remove(toPath(path), error);
    std::filesystem::rename(toPath(part.fileName()), toPath(path), error);
    if (error)
        cannotWrite(path, QString::fromStdString(error.message()));
    part.setAutoRemove(false);
}

} // namespace quill::app
