// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/grid_json.h"
#include "tables/text_escape.h"

#include <gtest/gtest.h>

using namespace quill::tables;

namespace {

// One text, as a JSON string holds it (between its quotes) and as a line of `fields` does.
struct EscapeCase {
    const char* name;
    std::string text;
    std::string json;
    std::string tabSeparated;
};

const EscapeCase kCases[] = {
    {"plain", "fRange", "fRange", "fRange"},
    {"backslash", "a\\b", "a\\\\b", "a\\\\b"},
    {"quote", "say \"hi\"", "say \\\"hi\\\"", "say \"hi\""},
    {"line ends and tab", "a\nb\r\tc", "a\\nb\\r\\tc", "a\\nb\\r\\tc"},
    {"U+0000 and other controls", std::string("x\0\x1f", 3), "x\\u0000\\u001f", "x\\u0000\\u001f"},
    {"UTF-8 and DEL", "\xC3\xA9\x7F", "\xC3\xA9\x7F", "\xC3\xA9\x7F"},
};

} // namespace

TEST(TextEscape, OneRuleForJsonAndTabSeparatedLines)
{
    for (const EscapeCase& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(escapedText(c.text, EscapeRules::Json), c.json);
        EXPECT_EQ(escapedText(c.text, EscapeRules::TabSeparated), c.tabSeparated);
        EXPECT_EQ(jsonString(c.text), "\"" + c.json + "\"");
        // Nothing escaped for a line of `fields` breaks its columns or its line.
        EXPECT_EQ(escapedText(c.text, EscapeRules::TabSeparated).find_first_of("\t\n\r"), std::string::npos);
    }
}
