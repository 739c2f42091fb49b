// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/bulk_change.h"

#include "tables/number_format.h"
#include "tables/grid_json.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace quill::tables {
namespace {

// The values a cell of a form can show; integers as the text shows them, so
// a hex cell counts its bit pattern as unsigned.
struct ValueRange {
    double smallest;
    double largest;
};

// Uint, Hex, Hex8 and Char fall through to the full unsigned 32-bit range after the switch.
ValueRange valueRange(Form form)
{
    constexpr double kFloatMax = std::numeric_limits<float>::max();
    switch (form) {
    // The largest finite floats, so a result that would turn into infinity is refused.
    case Form::Float: return {-kFloatMax, kFloatMax};
    case Form::Int:
    case Form::IntAsFloat: return {-2147483648.0, 2147483647.0};
    case Form::Byte: return {0, 255};
    case Form::Word: return {0, 65535};
    case Form::Uint:
    case Form::Hex:
    case Form::Hex8:
    case Form::Char: break;
    }
    return {0, 4294967295.0};
}

// The number a field value stands for in its form.
double numberOf(Form form, std::uint32_t value)
{
    switch (form) {
    case Form::Float: return std::bit_cast<float>(value);
    case Form::Int:
    // Read as signed, so a stored 0xFFFFFFFF counts as -1.
    case Form::IntAsFloat: return static_cast<std::int32_t>(value);
    default: return value;
    }
}

// The field value that stores `number`, which lies in the form's range.
std::uint32_t storedValue(Form form, double number)
{
    switch (form) {
    case Form::Float: return std::bit_cast<std::uint32_t>(static_cast<float>(number));
    case Form::Int:
    // Going through int32 gives negative numbers their two's complement bits: -1 is stored as
    // 0xFFFFFFFF.
    case Form::IntAsFloat: return static_cast<std::uint32_t>(static_cast<std::int32_t>(number));
    default: return static_cast<std::uint32_t>(number);
    }
}

double applied(const BulkChange& change, double value)
{
    switch (change.operation) {
    case BulkOperation::Set: return change.operand;
    case BulkOperation::Add: return value + change.operand;
    case BulkOperation::Multiply: return value * change.operand;
    // The operand is a share of the value to add: 200 with 10 gives 220, and with -50 gives 100.
    case BulkOperation::Percent: return value + value * change.operand / 100;
    }
    return value;
}

// A refusal naming the cell by its row and column, number and caption, as
// %1 to %4 of `sentence`, followed by `values`.
template <typename... Values>
text::UserText cellRefusal(text::Template sentence, const Grid& grid, CellPosition cell, const Values&... values)
{
    // The row's caption comes from column 0 and the column's caption from row 0, both passed
    // through jsonString.
    return text::UserText(sentence, cell.row, jsonString(grid.text(0, cell.row)), cell.column,
                          jsonString(grid.text(cell.column, 0)), values...);
}

// The new text of one cell, or the refusal it causes.
struct CellResult {
    std::string text;
    text::UserText refusal;
};

CellResult changedCell(const Column& column, const Grid& grid, CellPosition cell, const BulkChange& change)
{
    const std::string& text = grid.text(cell.column, cell.row);
    double value = 0;
    // Set never reads the current text, so a cell that holds no number can still be set.
    if (change.operation != BulkOperation::Set) {
        const auto current = cellNumber(column.form, text);
        if (!current)
            return {{}, cellRefusal(USER_TEXT("tables", "Row %1 %2, column %3 %4 holds %5, which is no number. "
                                                        "Nothing was changed."),
                                    grid, cell, jsonString(text))};
        value = *current;
    }
    double result = applied(change, value);
    // Every non-float form is rounded, halves away from zero: 2.5 gives 3, -2.5 gives -3.
    if (column.form != Form::Float)
        result = std::round(result);
    const ValueRange range = valueRange(column.form);
    // The range is checked after rounding, so 255.4 in a Byte cell becomes 255 and is taken, while
    // 255.5 becomes 256 and is refused.
    if (result < range.smallest || result > range.largest) {
        if (result < range.smallest)
            return {{}, cellRefusal(USER_TEXT("tables", "Row %1 %2, column %3 %4 would become %5, below its smallest "
                                                        "value %6. Nothing was changed."),
                                    grid, cell, formatGeneral(result), formatGeneral(range.smallest))};
        return {{}, cellRefusal(USER_TEXT("tables", "Row %1 %2, column %3 %4 would become %5, above its largest value "
                                                    "%6. Nothing was changed."),
                                grid, cell, formatGeneral(result), formatGeneral(range.largest))};
    }
    // fieldText writes the stored bits back in the column's own form, so the new text matches how
    // the grid shows that form.
    return {fieldText(column.form, storedValue(column.form, result)), {}};
}

std::vector<CellPosition> changeableCells(const TableLayout& layout, const Grid& grid,
                                          std::span<const CellPosition> cells)
{
    std::vector<CellPosition> chosen;
    chosen.reserve(cells.size());
    for (const CellPosition cell : cells) {
        // Cells the layout does not allow to be set, and Char cells, are dropped without a
        // refusal; columns is indexed from cell.column - 1 because column 0 of the grid holds the
        // row captions.
        if (maySetCell(layout, grid, cell) && layout.columns[cell.column - 1].form != Form::Char)
            chosen.push_back(cell);
    }
    const auto fileOrder = [](CellPosition a, CellPosition b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    };
    // Sorting in file order decides which refusal is reported first, and it puts equal positions
    // next to each other so that unique can drop duplicates.
    std::sort(chosen.begin(), chosen.end(), fileOrder);
    chosen.erase(std::unique(chosen.begin(), chosen.end()), chosen.end());
    return chosen;
}

} // namespace

std::optional<double> cellNumber(Form form, std::string_view text)
{
    // Char cells are text, so they never count as numbers.
    if (form == Form::Char)
        return std::nullopt;
    const auto value = parseFieldText(form, text);
    return value ? std::optional(numberOf(form, *value)) : std::nullopt;
}

std::optional<double> parseBulkOperand(std::string_view text)
{
    // from_chars takes no "+" and also reads "inf" and "nan", which no field holds.
    if (text.starts_with('+') && !text.starts_with("+-"))
        text.remove_prefix(1);
    const std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    // The first character must be a digit or '.', which rejects "", "-", "inf" and "nan" before
    // from_chars sees them.
    if (digits.empty() || !(std::isdigit(static_cast<unsigned char>(digits.front())) || digits.front() == '.'))
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used, so "5x" is refused; a value too large for double, such as
    // "1e999", comes back as an error.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

BulkOutcome bulkChange(const TableLayout& layout, const Grid& grid, std::span<const CellPosition> cells,
                       const BulkChange& change)
{
    BulkOutcome outcome;
    // The first refusal returns an outcome with no edits, so either every chosen cell changes or
    // none does.
    for (const CellPosition cell : changeableCells(layout, grid, cells)) {
        CellResult result = changedCell(layout.columns[cell.column - 1], grid, cell, change);
        if (!result.refusal.empty())
            return {{}, std::move(result.refusal)};
        const std::string& old = grid.text(cell.column, cell.row);
        // A cell whose text comes out the same, as with adding 0, gives no edit, so there can be
        // fewer edits than chosen cells.
        if (result.text != old)
            outcome.edits.push_back({cell, old, std::move(result.text)});
    }
    return outcome;
}

text::UserText changedCellsText(std::size_t changed)
{
    // One cell has its own sentence so that it can be translated apart from the plural.
    if (changed == 1)
        return USER_TEXT("tables", "1 cell changed");
    return text::UserText(USER_TEXT("tables", "%1 cells changed"), changed);
}

} // namespace quill::tables
