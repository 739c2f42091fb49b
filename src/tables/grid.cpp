// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/grid.h"

#include <stdexcept>

namespace quill::tables {

Grid::Grid(int columnCount)
    : columnCount_(columnCount), cells_(static_cast<std::size_t>(columnCount) * 2)
{
    if (columnCount < 2)
        throw std::invalid_argument("a grid has a caption column and at least one more");
}

void Grid::setRowCount(int rowCount)
{
    if (rowCount < 1)
        throw std::invalid_argument("a grid keeps its caption row");
    rowCount_ = rowCount;
    // Cells lie row by row with a fixed column count, so resizing drops or adds whole rows at the
    // end and leaves the rows before them where they are.
    cells_.resize(static_cast<std::size_t>(rowCount) * static_cast<std::size_t>(columnCount_));
}

void Grid::clearRecords()
{
    // Row 0 keeps its captions; row 1 is emptied, including any value the reader stored there.
    setRowCount(2);
    for (int column = 0; column < columnCount_; ++column)
        cell(column, 1) = Cell{};
}

bool Grid::contains(int column, int row) const
{
    return column >= 0 && column < columnCount_ && row >= 0 && row < rowCount_;
}

std::size_t Grid::index(int column, int row) const
{
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columnCount_) + static_cast<std::size_t>(column);
}

Grid::Cell& Grid::cell(int column, int row)
{
    // Writers throw for a position outside the grid, while the const readers give empty text or
    // nothing.
    if (!contains(column, row))
        throw std::out_of_range("cell (" + std::to_string(column) + ", " + std::to_string(row) + ") is outside the grid");
    return cells_[index(column, row)];
}

const std::string& Grid::text(int column, int row) const
{
    // A static empty string, so a reference can still be returned for a position outside the grid.
    static const std::string kEmpty;
    return contains(column, row) ? cells_[index(column, row)].text : kEmpty;
}

void Grid::setText(int column, int row, std::string text)
{
    cell(column, row).text = std::move(text);
}

void Grid::setReadText(int column, int row, std::string text, std::uint32_t value)
{
    Cell& target = cell(column, row);
    // The read text is copied before `text` is moved into the shown text.
    target.readText = text;
    target.text = std::move(text);
    target.readValue = value;
    target.fromReader = true;
}

std::optional<std::uint32_t> Grid::unchangedValue(int column, int row) const
{
    return valueReadAs(column, row, text(column, row));
}

std::optional<std::uint32_t> Grid::valueReadAs(int column, int row, std::string_view shown) const
{
    if (!contains(column, row))
        return std::nullopt;
    const Cell& found = cells_[index(column, row)];
    // The value is given only while the shown text equals the read text exactly; one changed
    // character gives nothing.
    if (!found.fromReader || shown != found.readText)
        return std::nullopt;
    return found.readValue;
}

std::optional<std::string> Grid::readText(int column, int row) const
{
    if (!contains(column, row) || !cells_[index(column, row)].fromReader)
        return std::nullopt;
    return cells_[index(column, row)].readText;
}

bool Grid::isChanged(int column, int row) const
{
    if (!contains(column, row))
        return false;
    const Cell& found = cells_[index(column, row)];
    // A cell no reader filled is changed as soon as it holds any text.
    return found.fromReader ? found.text != found.readText : !found.text.empty();
}

} // namespace quill::tables
