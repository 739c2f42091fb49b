// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <filesystem>
#include <string>

namespace quill::app {

// The per-user application-data folder, created if missing, without a
// trailing separator: the first run's status-bar pictures and the preview
// files live there.
QString appDataFolder();

// File names between Qt and the core, without loss on any system.
std::filesystem::path toPath(const QString& path);
QString fromPath(const std::filesystem::path& path);

// Texts of the core (UTF-8) as Qt shows them.
inline QString fromUtf8(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace quill::app
