// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "document/document.h"

#include <filesystem>

namespace quill::testsupport {

// One round of a long editing session: opens `path` in `document` (whatever it
// held before), changes a weapons cell and one texel of the first "hud" and
// the first "fonts" texture (differently each round), and saves over the file
// as the editor does. Throws std::runtime_error when a step fails.
void openEditAndSave(document::Document& document, const std::filesystem::path& path, int round);

} // namespace quill::testsupport
