// SPDX-License-Identifier: GPL-3.0-or-later
// What the tool tells a person, its messages and its help, goes through Qt's
// translation in the "cli" context. Each text is marked where it is written,
// with QT_TRANSLATE_NOOP("cli", ...), so that lupdate finds it; data output
// (tables, JSON, lists that scripts read) never comes here.
#pragma once

#include "language/shown_text.h"
#include "text/user_text.h"

#include <string>
#include <string_view>

namespace quill::cli {

// The translation of `text`, its %1, %2, ... filled in by `values`, as the
// core's texts are.
template <typename... Values>
std::string translated(std::string_view text, const Values&... values)
{
    const std::string source(text);
    return language::shownBytes(text::UserText(text::Template{"cli", source.c_str()}, values...));
}

} // namespace quill::cli
