// SPDX-License-Identifier: GPL-3.0-or-later
// The core's texts in the language the program runs in: each template goes
// through the installed translation before its values go in.
#pragma once

#include "text/user_text.h"

#include <QString>

#include <exception>
#include <string>

namespace quill::language {

// As bytes, for the command line; the values keep theirs.
std::string shownBytes(const text::UserText& text);
QString shownText(const text::UserText& text);
// The message of a failure, as shownText() gives a UserError's text.
QString shownError(const std::exception& error);
std::string shownErrorBytes(const std::exception& error);

} // namespace quill::language
