// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quill::tables {

struct CellPosition {
    int column = 0;
    int row = 0;
    bool operator==(const CellPosition&) const = default;
};

// One table as the user sees it: a rectangle of text cells whose row 0 holds
// the column captions and column 0 the row captions. It is the only copy of a
// table between reading and saving; how it is shown (column widths, the
// current cell) is the view's.
//
// A cell also remembers what the reader put there: the text it showed and the
// field's value. As long as the cell still shows that text, the writer stores
// the value itself, so a cell nobody changed keeps its exact bytes.
class Grid {
public:
    explicit Grid(int columnCount = 2);

    int columnCount() const { return columnCount_; }
    int rowCount() const { return rowCount_; }
    // Keeps the cells of the rows that remain; added rows are empty.
    void setRowCount(int rowCount);
    // Back to the caption row and one empty row, as before any file was read.
    void clearRecords();

    // The text of a cell; empty outside the grid.
    const std::string& text(int column, int row) const;
    // Sets a cell's text, as the user does by typing.
    void setText(int column, int row, std::string text);
    // Sets a cell to what a reader shows for a field holding `value`.
    void setReadText(int column, int row, std::string text, std::uint32_t value);
    // The value the reader stored with the cell, while the cell still shows the
    // reader's text; nothing for a changed cell or one no reader filled.
    std::optional<std::uint32_t> unchangedValue(int column, int row) const;
    // The value the reader stored with the cell, if `text` is what the reader
    // showed there: the value the cell keeps when it is given that text.
    std::optional<std::uint32_t> valueReadAs(int column, int row, std::string_view text) const;
    // The text the reader put in the cell, whether or not it still shows it;
    // nothing for a cell no reader filled (the captions among them).
    std::optional<std::string> readText(int column, int row) const;
    // Whether a cell's text differs from what the reader put there; a cell no
    // reader filled counts as read empty. Typing the read text back, or undoing
    // the change, makes the cell unchanged again.
    bool isChanged(int column, int row) const;

private:
    struct Cell {
        std::string text;
        std::string readText;
        std::uint32_t readValue = 0;
        bool fromReader = false;
    };

    bool contains(int column, int row) const;
    std::size_t index(int column, int row) const;
    Cell& cell(int column, int row);

    int columnCount_;
    int rowCount_ = 2;
    std::vector<Cell> cells_; // row by row
};

} // namespace quill::tables
