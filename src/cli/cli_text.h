// SPDX-License-Identifier: GPL-3.0-or-later
// What the tool tells a person, its messages and its help, goes through Qt's
// translation in the "cli" context. Each text is marked where it is written,
// with QT_TRANSLATE_NOOP("cli", ...), so that lupdate finds it; data output
// (tables, JSON, lists that scripts read) never comes here.
#pragma once

#include <QCoreApplication>

#include <array>
#include <concepts>
#include <span>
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

// `text` with each %1 to %9 replaced by that value, in one pass, so that a
// value holding "%2" stays as it is. The values keep their bytes: file names
// and the games' texts need not be valid UTF-8.
inline std::string filledIn(std::string_view text, std::span<const std::string> values)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool placeholder = text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9';
        const auto number = placeholder ? static_cast<std::size_t>(text[i + 1] - '0') : 0;
        if (placeholder && number <= values.size()) {
            result += values[number - 1];
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

// The translation of `text`, its %1, %2, ... filled in by `values`.
template <typename... Values>
std::string translated(std::string_view text, const Values&... values)
{
    const std::string translation = QCoreApplication::translate("cli", std::string(text).c_str()).toStdString();
    const std::array<std::string, sizeof...(Values)> texts{valueText(values)...};
    return filledIn(translation, texts);
}

} // namespace quill::cli
