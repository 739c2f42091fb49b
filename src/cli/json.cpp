// SPDX-License-Identifier: GPL-3.0-or-later
#include "json.h"

#include "tables/char_text.h"

#include <cstdio>

namespace quill::cli {
namespace {

// A recursive-descent reader for the one shape a grid file has.
class JsonRowsReader {
public:
    explicit JsonRowsReader(std::string_view text) : text_(text)
    {
        // Skipped, but still counted in the columns of line 1.
        if (text_.starts_with(kByteOrderMark))
            position_ = kByteOrderMark.size();
    }

    // Accepts only an array of arrays of strings. A number, null or object anywhere fails at the
    // expect('"') in readString.
    TextRows read()
    {
        TextRows rows;
        readArray([&] { rows.push_back(readRow()); });
        skipBlanks();
        // Blanks after the closing bracket are allowed; anything else there fails.
        if (position_ != text_.size())
            fail("unexpected text after the grid");
        return rows;
    }

private:
    std::vector<std::string> readRow()
    {
        std::vector<std::string> row;
        readArray([&] { row.push_back(readString()); });
        return row;
    }

    // Serves both levels. "[]" returns at once; otherwise elements are read, separated by commas,
    // until ']'. A trailing comma, as in ["a",], fails at the next element's expect.
    template <typename ReadElement>
    void readArray(ReadElement readElement)
    {
        expect('[');
        skipBlanks();
        if (peek() == ']') {
            ++position_;
            return;
        }
        for (;;) {
            readElement();
            skipBlanks();
            if (peek() == ']') {
                ++position_;
                return;
            }
            expect(',');
        }
    }

    // Bytes from 0x20 up, multibyte UTF-8 among them, are copied as they come, with no check of
    // their encoding.
    std::string readString()
    {
        expect('"');
        std::string out;
        for (;;) {
            if (position_ >= text_.size())
                fail("unterminated string");
            const char c = text_[position_++];
            if (c == '"')
                return out;
            // Raw control bytes, a raw newline among them, are refused; they must arrive as
            // escapes.
            if (static_cast<unsigned char>(c) < 0x20)
                fail("control character in a string (write it as \\u escape)");
            if (c == '\\')
                readEscape(out);
            else
                out += c;
        }
    }

    void readEscape(std::string& out)
    {
        if (position_ >= text_.size())
            fail("unterminated string");
        switch (const char c = text_[position_++]) {
        case '"':
        case '\\':
        case '/': out += c; return;
        case 'b': out += '\b'; return;
        case 'f': out += '\f'; return;
        case 'n': out += '\n'; return;
        case 'r': out += '\r'; return;
        case 't': out += '\t'; return;
        case 'u': tables::appendUtf8(out, readUnicodeEscape()); return;
        // Steps back so that the reported column points at the letter after the backslash.
        default: --position_, fail("unknown escape");
        }
    }

    // After "\u": one code unit, or a surrogate pair written as two escapes.
    char32_t readUnicodeEscape()
    {
        const char32_t unit = readHex4();
        if (unit >= 0xDC00 && unit <= 0xDFFF)
            fail("low surrogate without a high one");
        if (unit < 0xD800 || unit > 0xDBFF)
            return unit;
        // substr clamps at the end of the text, so a high surrogate that ends the text fails here
        // rather than reading out of range.
        if (text_.substr(position_, 2) != "\\u")
            fail("high surrogate without a low one");
        position_ += 2;
        const char32_t low = readHex4();
        if (low < 0xDC00 || low > 0xDFFF)
            fail("high surrogate without a low one");
        return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }

    char32_t readHex4()
    {
        char32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            // At the end of the text, peek returns '\0', which is no hex digit, so a short escape
            // fails instead of reading past the end.
            const char c = peek();
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (c >= 'a' && c <= 'f')
                digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                digit = c - 'A' + 10;
            if (digit < 0)
                fail("\\u needs four hex digits");
            value = value * 16 + static_cast<char32_t>(digit);
            ++position_;
        }
        return value;
    }

    void skipBlanks()
    {
        while (position_ < text_.size() && std::string_view(" \t\r\n").find(text_[position_]) != std::string_view::npos)
            ++position_;
    }

    char peek() const { return position_ < text_.size() ? text_[position_] : '\0'; }

    void expect(char c)
    {
        // Skipping first lets whitespace come before every structural character.
        skipBlanks();
        if (peek() != c)
            fail(std::string("expected '") + c + "'");
        ++position_;
    }

    [[noreturn]] void fail(const std::string& what) const
    {
        // Line and column are 1-based and counted in bytes, so a multibyte character before the
        // error adds more than one column.
        std::size_t line = 1;
        std::size_t lineStart = 0;
        for (std::size_t i = 0; i < position_ && i < text_.size(); ++i)
            if (text_[i] == '\n')
                ++line, lineStart = i + 1;
        throw GridFormatError("JSON, line " + std::to_string(line) + ", column " +
                              std::to_string(position_ - lineStart + 1) + ": " + what);
    }

    std::string_view text_;
    std::size_t position_ = 0;
};

} // namespace

// Only quote, backslash and bytes below 0x20 are escaped. Bytes from 0x7F up pass through, so
// UTF-8 stays as written.
std::string jsonString(std::string_view text)
{
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(static_cast<unsigned char>(c)));
                out += escape;
            } else {
                out += c;
            }
        }
    }
    return out + "\"";
}

std::string jsonRows(const TextRows& rows)
{
    std::string out = "[\n";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        out += '[';
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            out += (c ? "," : "") + jsonString(rows[r][c]);
        // Writes one row per line, with no comma after the last row, in a shape parseJsonRows
        // reads back. An empty TextRows gives "[\n]\n".
        out += r + 1 < rows.size() ? "],\n" : "]\n";
    }
    return out + "]\n";
}

TextRows parseJsonRows(std::string_view json)
{
    return JsonRowsReader(json).read();
}

} // namespace quill::cli
