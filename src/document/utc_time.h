// SPDX-License-Identifier: GPL-3.0-or-later
// Moments in UTC as the program writes and reads them.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace quill::document {

enum class UtcForm {
    Stored,   // "2026-12-13T03:15:07Z" (ISO 8601), as a recovery note holds it
    Shown,    // "2026-12-13 03:15 UTC", to the minute, in a message
    FileName, // "20261213-031507", digits and a dash only, in a file name
};

// `moment` in `form`. Years outside 0 to 9999 are not written.
std::string utcText(std::chrono::sys_seconds moment, UtcForm form);

// The moment a UtcForm::Stored text stands for; nothing for any other text or a
// date or time that does not exist.
std::optional<std::chrono::sys_seconds> parseStoredUtcText(std::string_view text);

} // namespace quill::document
