// SPDX-License-Identifier: GPL-3.0-or-later
// What the tool tells a person, its messages and its help, goes through Qt's
// translation in the "cli" context. Each text is marked where it is written,
// with QT_TRANSLATE_NOOP("cli", ...), so that lupdate finds it; data output
// (tables, JSON, lists that scripts read) never comes here.
#pragma once

#include "text/user_text.h"

#include <QCoreApplication>

#include <array>
#include <concepts>
#include <string>
#include <string_view>

namespace quill::cli {

inline std::string valueText(std::string_view text)
{
    return std::string(text);
}

template <std::integral Number>
std::string valueText(Number number)
{
    return std::to_string(number);
}

// The translation of `text`, its %1, %2, ... filled in by `values`.
template <typename... Values>
std::string translated(std::string_view text, const Values&... values)
{
    const std::string translation = QCoreApplication::translate("cli", std::string(text).c_str()).toStdString();
    const std::array<std::string, sizeof...(Values)> texts{valueText(values)...};
    return text::filledIn(translation, texts);
}

} // namespace quill::cli
