// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

namespace quill::tables {

// Where an escaped text is written. Both keep a text within its own field of
// one line; JSON also escapes the quote that closes its string.
enum class EscapeRules { Json, TabSeparated };

// `text` (UTF-8) with backslashes, line breaks, tabs and other control
// characters, U+0000 among them, written as escapes ("\\", "\n", "\r", "\t",
// "\u001f"), and for JSON the quote as "\"". Other characters stay as they are.
std::string escapedText(std::string_view text, EscapeRules rules);

} // namespace quill::tables
