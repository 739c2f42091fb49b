// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/block_text.h"

namespace quill::tables {

namespace {

// Only what the reader would split at, or would take for an opening quote, needs quoting: 'a"b'
// stays as it is, since blockFromText treats a quote specially only at a cell's start, while '"a'
// becomes '"""a"'.
bool needsQuotes(const std::string& text)
{
    return text.find_first_of("\t\r\n") != std::string::npos || (!text.empty() && text.front() == '"');
}

void appendQuoted(std::string& out, const std::string& text)
{
    out += '"';
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

// Reads a quoted cell from just after its opening quote up to its closing
// quote; what follows the closing quote up to the next separator is kept as
// written, as spreadsheets do with such malformed cells.
std::size_t readQuoted(std::string_view text, std::size_t at, std::string& cell)
{
    // A quote that is never closed takes the rest of the text into the cell.
    while (at < text.size()) {
        const char c = text[at++];
        if (c != '"') {
            cell += c;
        } else if (at < text.size() && text[at] == '"') {
            cell += '"';
            ++at;
        } else {
            break;
        }
    }
    return at;
}

} // namespace

std::string blockToText(const CellBlock& block)
{
    std::string out;
    for (std::size_t row = 0; row < block.size(); ++row) {
        if (row > 0)
            out += '\n';
        for (std::size_t column = 0; column < block[row].size(); ++column) {
            if (column > 0)
                out += '\t';
            const std::string& text = block[row][column];
            if (needsQuotes(text))
                appendQuoted(out, text);
            else
                out += text;
        }
    }
    return out;
}

CellBlock blockFromText(std::string_view text)
{
    // Only one trailing break is dropped: "a\n\n" still ends with an empty row.
    if (text.ends_with("\r\n"))
        text.remove_suffix(2);
    else if (text.ends_with('\n'))
        text.remove_suffix(1);

    // Starting with one empty cell gives every character a cell to go into and makes an empty text
    // read as {{""}}.
    CellBlock block(1, std::vector<std::string>(1));
    std::size_t at = 0;
    bool cellStarts = true;
    while (at < text.size()) {
        std::string& cell = block.back().back();
        const char c = text[at];
        if (cellStarts && c == '"') {
            at = readQuoted(text, at + 1, cell);
            cellStarts = false;
            continue;
        }
        cellStarts = false;
        ++at;
        if (c == '\t') {
            block.back().emplace_back();
            cellStarts = true;
        } else if (c == '\n' || (c == '\r' && at < text.size() && text[at] == '\n')) {
            if (c == '\r')
                ++at;
            // Each new row starts with one empty cell, as the block did.
            block.emplace_back(1);
            cellStarts = true;
        } else {
            cell += c;
        }
    }
    return block;
}

} // namespace quill::tables
