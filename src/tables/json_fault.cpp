// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/json_fault.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace quill::tables {
namespace {

using Json = nlohmann::json;

// Finds where the parser stopped through its event interface, which hands
// over the byte position of every kind of fault: a syntax error as well as a
// number beyond a double's range, for which the parser's exception names none.
class FaultFinder : public nlohmann::json_sax<Json> {
public:
    std::size_t position = 0;
    std::string reason;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t at, const std::string&, const nlohmann::detail::exception& error) override
    {
        position = at;
        reason = error.what();
        return false;
    }
};

// The parser's reason without its tag, its own place, the kind of value it was
// parsing and its echo of the text read; an overflowing number is not quoted.
text::UserText reasonInFewWords(std::string_view what)
{
    if (const auto tagEnd = what.find("] "); tagEnd != std::string_view::npos)
        what.remove_prefix(tagEnd + 2);
    if (const auto dash = what.find(" - "); what.starts_with("parse error") && dash != std::string_view::npos)
        what.remove_prefix(dash + 3);
    what = what.substr(0, what.find("; last read:"));
    if (what.starts_with("number overflow"))
        return USER_TEXT("tables", "a number beyond the range of a double");
    constexpr std::size_t kMostCharacters = 120;
    std::string words;
    for (const char c : what)
        if (c >= ' ' && c <= '~' && words.size() < kMostCharacters)
            words += c;
    return text::UserText::verbatim(words);
}

} // namespace

text::UserText jsonFault(std::string_view text)
{
    FaultFinder finder;
    Json::sax_parse(text, &finder);
    // The parser counts the byte it stopped at, or the end of the text, as read.
    const std::size_t read = finder.position;
    const std::string_view before = text.substr(0, std::min(read, text.size()));
    const auto line = 1 + std::count(before.begin(), before.end(), '\n');
    const auto lineBreak = before.rfind('\n');
    const std::size_t column = lineBreak == std::string_view::npos ? read : read - lineBreak - 1;
    return text::UserText(USER_TEXT("tables", "line %1, column %2: %3"), line, column,
                          reasonInFewWords(finder.reason));
}

} // namespace quill::tables
