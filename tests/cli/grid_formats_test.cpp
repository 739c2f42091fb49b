// SPDX-License-Identifier: GPL-3.0-or-later
#include "csv.h"
#include "json.h"

#include <gtest/gtest.h>

using namespace quill::cli;

namespace {

// Each cell is one a writer must escape or quote: empty, a quote, a backslash, line breaks, a tab,
// a NUL, multibyte bytes, a 0x1F control byte, a comma, and leading or trailing spaces. The length
// 5 keeps the NUL inside "nul\0x".
const TextRows kTricky = {
    {"", "plain", "a\"b", "back\\slash"},
    {"line\nbreak\r\ttab", std::string("nul\0x", 5), "\xC3\xA9", "\xF0\x9F\x98\x80"},
    {"\x1F", "comma, here", " lead", "trail "},
};

struct ErrorCase {
    const char* text;
    const char* message;
};

// Every text is refused with exactly its message.
template <typename Parse>
void expectErrors(Parse parse, std::initializer_list<ErrorCase> cases)
{
    // Each text must throw GridFormatError with exactly its message. A normal return is reported
    // as a failure.
    for (const ErrorCase& c : cases) {
        try {
            parse(c.text);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const GridFormatError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

} // namespace

TEST(JsonRows, WriteOneRowALineAndReadBack)
{
    const TextRows rows = {{"a", std::string(1, '\0')}, {"\"", "\xC3\xA9"}};
    EXPECT_EQ(jsonRows(rows), "[\n[\"a\",\"\\u0000\"],\n[\"\\\"\",\"\xC3\xA9\"]\n]\n");
    EXPECT_EQ(parseJsonRows(jsonRows(kTricky)), kTricky);
    EXPECT_EQ(parseJsonRows(jsonRows({})), TextRows{});
}

TEST(JsonRows, ReadEveryEscape)
{
    // The reader skips a leading BOM and whitespace around tokens, takes hex digits in either
    // case, joins a surrogate pair, and accepts \/, \b and \f.
    EXPECT_EQ(parseJsonRows("\xEF\xBB\xBF [ [\"\\u00e9\\u00E9\", \"\\ud83d\\ude00\", \"\\u0000\", \"\\/\\b\\f\"] , [] ]\r\n"),
              (TextRows{{"\xC3\xA9\xC3\xA9", "\xF0\x9F\x98\x80", std::string(1, '\0'), "/\b\f"}, {}}));
}

TEST(JsonRows, SayWhereTheTextIsWrong)
{
    // Lines and columns count from 1. In the first text, column 10 is the closing quote that
    // follows the four hex digits of the lone high surrogate.
    expectErrors(parseJsonRows, {
        {"[[\"\\ud83d\"]]", "JSON, line 1, column 10: high surrogate without a low one"},
        {"[[\"\\ud83d\\u0041\"]]", "JSON, line 1, column 16: high surrogate without a low one"},
        {"[[\"\\ude00\"]]", "JSON, line 1, column 10: low surrogate without a high one"},
        {"[[\"\\u12\"]]", "JSON, line 1, column 8: \\u needs four hex digits"},
        {"[[\"\\x\"]]", "JSON, line 1, column 5: unknown escape"},
        {"[\n[\"open", "JSON, line 2, column 7: unterminated string"},
        {"[[\"a\"]] x", "JSON, line 1, column 9: unexpected text after the grid"},
        {"[[\"a\tb\"]]", "JSON, line 1, column 6: control character in a string (write it as \\u escape)"},
        {"[[1]]", "JSON, line 1, column 3: expected '\"'"},
        {"[\"a\"]", "JSON, line 1, column 2: expected '['"},
        {"[[\"a\" \"b\"]]", "JSON, line 1, column 7: expected ','"},
        {"", "JSON, line 1, column 1: expected '['"},
    });
}

TEST(Csv, QuotesOnlyWhatNeedsItAndLeavesOutU0000)
{
    // Cells are quoted only for quotes, commas, line breaks, tabs, or leading and trailing spaces.
    // Quotes are doubled, rows end in CRLF, and a NUL is dropped, so "nul\0x" is written as
    // "nulx".
    EXPECT_EQ(csvText(kTricky), ",plain,\"a\"\"b\",back\\slash\r\n"
                                "\"line\nbreak\r\ttab\",nulx,\xC3\xA9,\xF0\x9F\x98\x80\r\n"
                                "\x1F,\"comma, here\",\" lead\",\"trail \"\r\n");
    TextRows withoutNul = kTricky;
    withoutNul[1][1] = "nulx";
    EXPECT_EQ(parseCsv(csvText(kTricky)), withoutNul);
}

TEST(Csv, ReadsLineEndsOfEitherKind)
{
    // A BOM is skipped, and rows may end in LF or CRLF. A CRLF inside quotes stays in the cell, a
    // final line end opens no new row, and "," gives two empty cells.
    EXPECT_EQ(parseCsv("\xEF\xBB\xBF" "a,b\nc,\"d\r\ne\"\r\n,\n"), (TextRows{{"a", "b"}, {"c", "d\r\ne"}, {"", ""}}));
    EXPECT_EQ(parseCsv("a"), (TextRows{{"a"}}));
    EXPECT_EQ(parseCsv(""), TextRows{});
    // "\n" gives one row with one empty cell, while "" gives no rows at all.
    EXPECT_EQ(parseCsv("\n"), (TextRows{{""}}));
}

TEST(Csv, SaysWhereTheTextIsWrong)
{
    expectErrors(parseCsv, {
        {"a,b\n\"open", "CSV, line 2: a quoted cell is not closed"},
        {"\"a\"b", "CSV, line 1: text after a quoted cell"},
        {"a\nb\"c", "CSV, line 2: a quote inside a cell that does not start with one"},
    });
}
