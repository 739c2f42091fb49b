// SPDX-License-Identifier: GPL-3.0-or-later
#include "text/user_text.h"

namespace quill::text {

std::string filledIn(std::string_view text, std::span<const std::string> values)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only '%' followed by a digit from 1 to 9 is a placeholder; "%0", "%%" and a trailing '%'
        // are copied as they are.
        const bool placeholder = text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9';
        const auto number = placeholder ? static_cast<std::size_t>(text[i + 1] - '0') : 0;
        // A number beyond the values given stays as written: with one value, "%2" is copied.
        // Skipping past the digit keeps an inserted value from being scanned again.
        if (placeholder && number <= values.size()) {
            result += values[number - 1];
            ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

UserText UserText::verbatim(std::string text)
{
    UserText made;
    made.verbatim_ = std::move(text);
    return made;
}

std::string UserText::english() const
{
    // The translator returns each template untouched, so nested values come out in English too.
    return shown([](const char*, const char* text) { return std::string(text); });
}

std::string UserText::shown(const Translator& translate) const
{
    // A text with no template is shown as its verbatim string.
    if (source_.text == nullptr)
        return verbatim_;
    std::vector<std::string> values;
    values.reserve(values_.size());
    // Each value is rendered first, through the same translator, and then all are inserted in one
    // filledIn pass.
    for (const UserText& value : values_)
        values.push_back(value.shown(translate));
    return filledIn(translate(source_.context, source_.text), values);
}

UserText errorText(const std::exception& error)
{
    // A UserError keeps its translatable template. Any other exception's message is passed on
    // unchanged as verbatim text.
    if (const auto* userError = dynamic_cast<const UserError*>(&error))
        return userError->text();
    return UserText::verbatim(error.what());
}

} // namespace quill::text
