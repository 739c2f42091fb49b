// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace quill::cli {

// `text` (UTF-8) as a JSON string literal, quotes included; control characters,
// U+0000 among them, are written as \uXXXX escapes.
std::string jsonString(std::string_view text);

} // namespace quill::cli
