// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstdint>
#include <span>

// The per-user application-data folder that receives the preview files, without
// a trailing separator; created when missing.
QString GetTempDir();

// Writes one preview file into GetTempDir() through a temporary file renamed
// into place, so a second running instance never sees half a file. Throws
// std::runtime_error naming the file when it cannot be written.
void writePreviewFile(const QString& name, std::span<const std::uint8_t> bytes);
