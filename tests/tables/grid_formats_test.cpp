// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/grid_csv.h"
#include "tables/grid_json.h"
#include "tables/char_text.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace quill::tables;

namespace {

// Each row has four cells. Together they cover an empty cell, a quote, a backslash, control
// characters, an embedded NUL, two- and four-byte UTF-8, a comma and leading or trailing spaces.
// The NUL cell is built with an explicit length of 5, because a plain literal would stop at the
// zero byte.
const TextRows kTricky = {
    {"", "plain", "a\"b", "back\\slash"},
    {"line\nbreak\r\ttab", std::string("nul\0x", 5), "\xC3\xA9", "\xF0\x9F\x98\x80"},
    {"\x1F", "comma, here", " lead", "trail "},
};

// The input text, and the exact what() message it must throw.
struct ErrorCase {
    const char* text;
    const char* message;
};

// Every text is refused with exactly its message.
template <typename Parse>
void expectErrors(Parse parse, std::initializer_list<ErrorCase> cases)
{
    // Acceptance counts as a failure; an exception other than GridFormatError is not caught here
    // and fails the whole test.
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

    // A grid shows each byte of the game as one character, U+0000 to U+00FF.
    std::vector<std::uint8_t> everyByte(256);
    // iota fills bytes 0 to 255 in order. The round trip therefore has to keep every control
    // character and every byte from 0x80 up, which become two-byte UTF-8.
    std::iota(everyByte.begin(), everyByte.end(), std::uint8_t{0});
    const TextRows byteCharacters = {{quill::tables::bytesText(everyByte)}};
    EXPECT_EQ(parseJsonRows(jsonRows(byteCharacters)), byteCharacters);
}

TEST(JsonRows, ReadEveryEscape)
{
    // The reader skips a BOM, surrounding whitespace and a CRLF. It takes hex digits in either
    // case, joins a surrogate pair into one four-byte UTF-8 character, decodes \/ \b \f and
    // accepts an empty row.
    EXPECT_EQ(parseJsonRows("\xEF\xBB\xBF [ [\"\\u00e9\\u00E9\", \"\\ud83d\\ude00\", \"\\u0000\", \"\\/\\b\\f\"] , [] ]\r\n"),
              (TextRows{{"\xC3\xA9\xC3\xA9", "\xF0\x9F\x98\x80", std::string(1, '\0'), "/\b\f"}, {}}));
}

TEST(JsonRows, SayWhereTheTextIsWrong)
{
    // Lines and columns count from 1. The BOM counts toward the column: the same error is at
    // column 9 without it and at column 12 with its three bytes.
    expectErrors(parseJsonRows, {
        {"[[\"\\ud83d\"]]", "JSON, line 1, column 10: invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF"},
        {"[[\"\\ud83d\\u0041\"]]", "JSON, line 1, column 15: invalid string: surrogate U+D800..U+DBFF must be followed by U+DC00..U+DFFF"},
        {"[[\"\\ude00\"]]", "JSON, line 1, column 9: invalid string: surrogate U+DC00..U+DFFF must follow U+D800..U+DBFF"},
        {"[[\"\\u12\"]]", "JSON, line 1, column 8: invalid string: '\\u' must be followed by 4 hex digits"},
        {"[[\"\\x\"]]", "JSON, line 1, column 5: invalid string: forbidden character after backslash"},
        {"[\n[\"open", "JSON, line 2, column 7: invalid string: missing closing quote"},
        {"[[\"a\"]] x", "JSON, line 1, column 9: invalid literal"},
        {"[[\"a\tb\"]]", "JSON, line 1, column 5: invalid string: control character U+0009 (HT) must be escaped to \\u0009 or \\t"},
        {"[[\"a\" \"b\"]]", "JSON, line 1, column 9: unexpected string literal; expected ']'"},
        {"\xEF\xBB\xBF[[\"a\" \"b\"]]", "JSON, line 1, column 12: unexpected string literal; expected ']'"},
        {"", "JSON, line 1, column 1: unexpected end of input; expected '[', '{', or a literal"},
        // Latin-1 where UTF-8 belongs is refused, not guessed at: 0xE9 starts a sequence the quote breaks.
        {"[\r\n[\"a\xE9\"]]", "JSON, line 2, column 5: invalid string: ill-formed UTF-8 byte"},
    });
}

TEST(JsonRows, SayWhichRowHasTheWrongShape)
{
    // Shape errors carry no line or column, only the 0-based index of the first bad row. A row
    // must be an array made only of strings, so a number, a bare string, a null or a nested array
    // anywhere in it fails.
    expectErrors(parseJsonRows, {
        {"{}", "JSON: the grid is not an array of rows"},
        {"[[1]]", "JSON: row 0 is not an array of strings"},
        {"[\"a\"]", "JSON: row 0 is not an array of strings"},
        {"[[\"a\"], [\"b\", null]]", "JSON: row 1 is not an array of strings"},
        {"[[], [[\"c\"]]]", "JSON: row 1 is not an array of strings"},
        // nlohmann reports a number too large for a double apart from its syntax errors.
        {"[[1e400]]", "JSON, line 1, column 7: a number beyond the range of a double"},
    });
}

// Only cells with a quote, comma, CR, LF, or a leading or trailing space are quoted. A lone tab or
// 0x1F is not. Each row ends in CRLF. NUL is dropped on writing, so the read-back differs from
// kTricky only in that cell.
TEST(Csv, QuotesOnlyWhatNeedsItAndLeavesOutU0000)
{
    EXPECT_EQ(csvText(kTricky), ",plain,\"a\"\"b\",back\\slash\r\n"
                                "\"line\nbreak\r\ttab\",nulx,\xC3\xA9,\xF0\x9F\x98\x80\r\n"
                                "\x1F,\"comma, here\",\" lead\",\"trail \"\r\n");
    TextRows withoutNul = kTricky;
    withoutNul[1][1] = "nulx";
    EXPECT_EQ(parseCsv(csvText(kTricky)), withoutNul);
}

TEST(Csv, ReadsLineEndsOfEitherKind)
{
    // A BOM is skipped, and LF or CRLF ends a row. A CRLF inside quotes stays in the cell. A final
    // line end adds no empty row, so "" gives no rows while "\n" gives one row with one empty
    // cell.
    EXPECT_EQ(parseCsv("\xEF\xBB\xBF" "a,b\nc,\"d\r\ne\"\r\n,\n"), (TextRows{{"a", "b"}, {"c", "d\r\ne"}, {"", ""}}));
    EXPECT_EQ(parseCsv("a"), (TextRows{{"a"}}));
    EXPECT_EQ(parseCsv(""), TextRows{});
    EXPECT_EQ(parseCsv("\n"), (TextRows{{""}}));
}

TEST(Csv, SaysWhereTheTextIsWrong)
{
    // CSV errors give only the 1-based line, never a column.
    expectErrors(parseCsv, {
        {"a,b\n\"open", "CSV, line 2: a quoted cell is not closed"},
        {"\"a\"b", "CSV, line 1: text after a quoted cell"},
        {"a\nb\"c", "CSV, line 2: a quote inside a cell that does not start with one"},
    });
}
