// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/grid_csv.h"

namespace quill::tables {
namespace {

// Quotes a cell holding a comma, a quote, a CR or an LF, or a blank as its first or last
// character. An empty cell stays unquoted, so it is written as nothing between two commas.
bool needsQuotes(std::string_view cell)
{
    return cell.find_first_of(",\"\r\n") != std::string_view::npos ||
           (!cell.empty() && (cell.front() == ' ' || cell.back() == ' '));
}

// U+0000 bytes are dropped before the quoting test, so the test sees the text that is actually
// written. Inside quotes each quote is doubled, so a"b becomes "a""b".
std::string csvCell(std::string_view text)
{
    std::string cell;
    for (const char c : text)
        if (c != '\0')
            cell += c;
    if (!needsQuotes(cell))
        return cell;
    std::string quoted = "\"";
    for (const char c : cell)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + '"';
}

// Reads the text in one pass: position_ is the next unread byte and line_ is the 1-based line that
// fail reports. Both are shared by every read method.
class CsvReader {
public:
    explicit CsvReader(std::string_view text) : text_(withoutByteOrderMark(text)) {}

    TextRows read()
    {
        TextRows rows;
        // Empty text gives no rows at all.
        while (position_ < text_.size()) {
            ++line_;
            rows.push_back(readRow());
        }
        return rows;
    }

private:
    std::vector<std::string> readRow()
    {
        std::vector<std::string> row;
        for (;;) {
            // At the end of the text peek gives '\0', so a row that ends in a comma gets a last,
            // empty cell from readPlain.
            row.push_back(peek() == '"' ? readQuoted() : readPlain());
            if (peek() == ',') {
                ++position_;
                continue;
            }
            skipLineEnd();
            return row;
        }
    }

    std::string readPlain()
    {
        const std::size_t start = position_;
        while (position_ < text_.size() && std::string_view(",\r\n").find(text_[position_]) == std::string_view::npos) {
            if (text_[position_] == '"')
                fail(USER_TEXT("tables", "a quote inside a cell that does not start with one"));
            ++position_;
        }
        return std::string(text_.substr(start, position_ - start));
    }

    std::string readQuoted()
    {
        ++position_;
        std::string cell;
        for (;;) {
            if (position_ >= text_.size())
                fail(USER_TEXT("tables", "a quoted cell is not closed"));
            const char c = text_[position_++];
            if (c != '"') {
                cell += c;
                // Line breaks inside a quoted cell advance line_, so later errors name the
                // physical line rather than the row.
                line_ += c == '\n' ? 1 : 0;
            } else if (peek() == '"') {
                cell += '"';
                ++position_;
            } else {
                break;
            }
        }
        // The position test comes first because peek gives '\0' at the end, and '\0' is not in the
        // list, so a cell closed at the very end would otherwise fail.
        if (position_ < text_.size() && std::string_view(",\r\n").find(peek()) == std::string_view::npos)
            fail(USER_TEXT("tables", "text after a quoted cell"));
        return cell;
    }

    void skipLineEnd()
    {
        // A CR, with or without an LF after it, ends the row, and so does a bare LF.
        if (peek() == '\r')
            ++position_;
        if (peek() == '\n')
            ++position_;
    }

    char peek() const { return position_ < text_.size() ? text_[position_] : '\0'; }

    [[noreturn]] void fail(const text::UserText& what) const
    {
        throw GridFormatError(text::UserText(USER_TEXT("tables", "CSV, line %1: %2"), line_, what));
    }

    std::string_view text_;
    std::size_t position_ = 0;
    std::size_t line_ = 0;
};

} // namespace

std::string csvText(const TextRows& rows)
{
    std::string out;
    for (const auto& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c)
                out += ',';
            out += csvCell(row[c]);
        }
        // Every row, the last included, ends in CRLF. A row with no cells writes only the line
        // end.
        out += "\r\n";
    }
    return out;
}

TextRows parseCsv(std::string_view csv)
{
    return CsvReader(csv).read();
}

} // namespace quill::tables
