// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <cstdint>
#include <span>

namespace quill::app {

// Writes one preview file into appDataFolder() through a temporary file renamed
// into place, so a second running instance never sees half a file. Throws
// std::runtime_error naming the file when it cannot be written.
void writePreviewFile(const QString& name, std::span<const std::uint8_t> bytes);

} // namespace quill::app
