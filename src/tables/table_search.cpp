// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/table_search.h"

#include "tables/case_fold.h"
#include "tables/editable_cells.h"
#include "tables/layouts.h"
#include "tables/number_format.h"
#include "tables/text_forms.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace quill::tables {
namespace {

// Only these two forms read their 32-bit pattern as a two's-complement signed number. Uint, Byte,
// Word, Hex and Hex8 read theirs as unsigned.
bool isSigned(Form form)
{
    return form == Form::Int || form == Form::IntAsFloat;
}

// Leading spaces are skipped before looking for the minus sign. An empty or all-space text gives
// false.
bool startsNegative(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    return first != std::string_view::npos && text[first] == '-';
}

// An integer text's number: its 32-bit pattern read as signed or unsigned.
double integerNumber(std::uint32_t pattern, bool asSigned)
{
    // For example, pattern 0xFFFFFFFF gives -1 when read as signed and 4294967295 when read as
    // unsigned.
    return asSigned ? static_cast<double>(static_cast<std::int32_t>(pattern)) : static_cast<double>(pattern);
}

// The number a cell of the form stores for `text`.
std::optional<double> cellNumber(Form form, std::string_view text)
{
    // Char cells never yield a number, so they never meet a value. A float cell is parsed directly
    // so that it keeps its fraction. The other forms go through parseFieldText, which cuts the
    // value to the field's size, so a byte cell yields only its low 8 bits.
    if (form == Form::Char)
        return std::nullopt;
    if (form == Form::Float) {
        const auto value = parseFloatText(text);
        return value ? std::optional<double>(*value) : std::nullopt;
    }
    const auto pattern = parseFieldText(form, text);
    return pattern ? std::optional(integerNumber(*pattern, isSigned(form))) : std::nullopt;
}

// The number the query stands for in a column of the form.
std::optional<double> queryNumber(Form form, std::string_view text)
{
    if (form == Form::Char)
        return std::nullopt;
    // Both readings are taken up front. The integer reading is given the full unsigned 32-bit
    // range, as a uint cell's parse is.
    const auto real = parseFloatText(text);
    const auto integer = parseIntegerText(text, true);
    // In a float column, a float reading wins. Otherwise an integer such as "0x1E" is read as
    // signed only when it starts with '-'. It is then rounded through float, so it equals the
    // number a float cell holding it gives back.
    if (form == Form::Float) {
        if (real)
            return *real;
        // As a float field would store the integer.
        return integer ? std::optional<double>(static_cast<float>(integerNumber(*integer, startsNegative(text))))
                       : std::nullopt;
    }
    // In an integer column, the integer reading comes first and uses the form's own signedness, so
    // "$FFFFFFFF" in an Int column gives -1. Failing that, a float with no fraction is taken:
    // "30.0" gives 30, while "30.5" gives nothing.
    if (integer)
        return integerNumber(*integer, isSigned(form));
    return real && std::trunc(*real) == *real ? std::optional<double>(*real) : std::nullopt;
}

// Lists all nine forms. wanted_ is sized from this list and indexed by each form's enum value, so
// every Form must appear here.
constexpr Form kForms[] = {Form::Float, Form::Int, Form::IntAsFloat, Form::Uint, Form::Byte,
                           Form::Word, Form::Hex, Form::Hex8, Form::Char};

class Matcher {
public:
    // The query is folded and read for each form once, here, rather than once per cell. query_ is
    // held by reference, so the FindQuery must outlive the Matcher; findInTables keeps both alive
    // for the whole search.
    explicit Matcher(const FindQuery& query) : query_(query), foldedText_(foldCase(query.text))
    {
        for (const Form form : kForms)
            wanted_[static_cast<std::size_t>(form)] = queryNumber(form, query.text);
    }

    bool meets(const Column& column, const std::string& text) const
    {
        switch (query_.match) {
        case FindMatch::PartOfText: return foldCase(text).find(foldedText_) != std::string::npos;
        case FindMatch::WholeCell: return foldCase(text) == foldedText_;
        case FindMatch::Value: {
            // Value compares the column form's query number with the cell's parsed number. It
            // fails when either side does not parse.
            const auto& wanted = wanted_[static_cast<std::size_t>(column.form)];
            const auto held = cellNumber(column.form, text);
            return wanted && held && *wanted == *held;
        }
        }
        // Reached only for a FindMatch value outside the enum.
        return false;
    }

private:
    const FindQuery& query_;
    std::string foldedText_;
    // The query's number in a column of each form, indexed by Form.
    std::optional<double> wanted_[std::size(kForms)];
};

// Rows and columns start at 1 because row 0 holds column captions and column 0 holds row captions;
// each hit copies both captions. Grid column c is layout column c - 1.
void findInGrid(const TableLayout& layout, const Grid& grid, const Matcher& matcher, std::vector<FoundCell>& found)
{
    for (int row = 1; row < grid.rowCount(); ++row)
        for (int column = 1; column < grid.columnCount(); ++column) {
            if (!maySetCell(layout, grid, {column, row}))
                continue;
            const std::string& text = grid.text(column, row);
            if (matcher.meets(layout.columns[static_cast<std::size_t>(column - 1)], text))
                found.push_back({layout.kind, layout.game, row, column, grid.text(0, row), grid.text(column, 0), text});
        }
}

} // namespace

std::vector<FoundCell> findInTables(const TableSet& tables, Game game, const FindQuery& query)
{
    std::vector<FoundCell> found;
    // Without this early return, PartOfText would meet every cell, since any text contains the
    // empty string.
    if (query.text.empty())
        return found;
    const Matcher matcher(query);
    // Only the grids of `game` are searched, in kTableKinds order, which gives the result its
    // table order.
    for (const TableKind kind : kTableKinds)
        findInGrid(tableLayout(kind, game), tables.grid(kind, game), matcher, found);
    return found;
}

} // namespace quill::tables
