// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "text/user_text.h"

#include <string>
#include <string_view>

namespace quill::tables {

// Where a malformed JSON text goes wrong and what is wrong there, in a few
// words: "line 3, column 17: invalid literal". Lines and columns count from 1,
// columns in bytes. Nothing of the text itself is echoed, as it may hold any
// amount of it, bytes that are no text included.
text::UserText jsonFault(std::string_view text);

} // namespace quill::tables
