// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <string>

namespace quill::app {

// A caption as drawn: record names are stored with the zero bytes that pad
// them (as U+0000 characters, kept for the writer), which are left out here.
QString captionText(const std::string& text);

} // namespace quill::app
