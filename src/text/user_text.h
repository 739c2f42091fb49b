// SPDX-License-Identifier: GPL-3.0-or-later
// A text for the user made below the window and the command-line tool: an
// English template with %1 to %9 and the values that fill it in. It travels up
// whole, so that the programs can put the template into the user's language
// before the values go in; english() is the text as written here, which is
// also what files and logs get.
#pragma once

// <string> before <concepts>: Qt 6.4's moc cannot parse a header whose first
// standard header is <concepts>.
#include <string>

#include <concepts>
#include <functional>
#include <span>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace quill::text {

// A template and the translation context it is filed under.
struct Template {
    const char* context = nullptr;
    const char* text = nullptr;
};

} // namespace quill::text

// Marks a template where it is written. lupdate reads USER_TEXT as it reads
// QT_TRANSLATE_NOOP (see the lupdate options in src/CMakeLists.txt).
#define USER_TEXT(context, english) (::quill::text::Template{context, english})

namespace quill::text {

// `text` with each %1 to %9 replaced by that value, in one pass, so that a
// value holding "%2" stays as it is. The values keep their bytes: file names
// and the games' texts need not be valid UTF-8.
std::string filledIn(std::string_view text, std::span<const std::string> values);

// A template's text in the user's language: given the context and the
// English template, gives the template to fill in.
using Translator = std::function<std::string(const char* context, const char* text)>;

class UserText {
public:
    // No text at all.
    UserText() = default;
    UserText(Template source)
        : source_(source)
    {
    }

    template <typename... Values>
    explicit UserText(Template source, const Values&... values)
        : source_(source)
    {
        values_.reserve(sizeof...(Values));
        (values_.push_back(valueOf(values)), ...);
    }

    // A text that no language changes: a name, a number, the system's own message.
    static UserText verbatim(std::string text);

    bool empty() const { return source_.text == nullptr && verbatim_.empty(); }

    // As written in the sources, values filled in.
    std::string english() const;
    // Each template, this one's and its values', through `translate`.
    std::string shown(const Translator& translate) const;

    bool operator==(const UserText& other) const { return english() == other.english(); }

private:
    static UserText valueOf(const UserText& value) { return value; }
    static UserText valueOf(std::string_view value) { return verbatim(std::string(value)); }
    static UserText valueOf(const std::string& value) { return verbatim(value); }
    static UserText valueOf(const char* value) { return verbatim(value); }
    template <std::integral Number>
    static UserText valueOf(Number value)
    {
        return verbatim(std::to_string(value));
    }

    Template source_;
    std::string verbatim_;
    std::vector<UserText> values_;
};

// A failure whose message is a UserText; what() is its English.
class UserError : public std::runtime_error {
public:
    explicit UserError(UserText text)
        : std::runtime_error(text.english())
        , text_(std::move(text))
    {
    }

    const UserText& text() const { return text_; }

private:
    UserText text_;
};

// The message of any failure: a UserError's text, or another exception's
// what() as it is (the standard library's and other libraries' own words).
UserText errorText(const std::exception& error);

} // namespace quill::text
