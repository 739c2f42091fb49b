// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/field_info.h"

#include "tables/text_forms.h"

#include <cstdio>

namespace quill::tables {
namespace {

// The form reported for column 0, whether or not its captions are a stored name.
constexpr std::string_view kRowCaptionForm = "row caption";

FieldInfo captionColumnInfo(const TableLayout& layout, const Grid& grid)
{
    // `column` stays 0; without a stored name, field, type, size and recordOffset stay empty.
    FieldInfo info;
    info.caption = grid.text(0, 0);
    info.form = kRowCaptionForm;
    if (layout.name) {
        info.field = layout.name->field;
        // A name of length 24 gives the type "char[24]".
        info.type = "char[" + std::to_string(layout.name->length) + "]";
        info.recordOffset = layout.name->offset;
        info.size = layout.name->length;
    }
    return info;
}

FieldInfo fieldColumnInfo(const Grid& grid, const Column& column, int index)
{
    // Column `index` shows the layout's column `index - 1`; the size comes from the field's type.
    return {.column = index,
            .caption = grid.text(index, 0),
            .field = std::string(column.field),
            .key = captionKey(column),
            .type = std::string(fieldTypeName(column.type)),
            .form = std::string(formName(column.form)),
            .recordOffset = column.offset,
            .size = static_cast<std::uint32_t>(fieldSize(column.type))};
}

// The image offset of a record in `mode`; nothing in a mode of the other game.
std::optional<std::uint64_t> recordOffset(const TableLayout& layout, dtz::WorkMode mode, std::uint32_t record)
{
    // Pieces are scanned from the last back, and the first one whose firstRecord is at most
    // `record` is used: with pieces starting at records 0 and 100 (offset 0x5000) and recordSize
    // 16, record 102 lies at 0x5000 + 2 * 16 = 0x5020. An empty list gives nothing.
    const auto list = layout.pieces(mode);
    // `piece-- > 0` counts an unsigned index down from size - 1 to 0 without wrapping.
    for (std::size_t piece = list.size(); piece-- > 0;)
        if (list[piece].firstRecord <= record)
            return std::uint64_t{list[piece].offset} +
                   std::uint64_t{record - list[piece].firstRecord} * layout.recordSize;
    return std::nullopt;
}

std::optional<std::string> writtenAs(const TableLayout& layout, int column, std::uint32_t record)
{
    // In column 0, only the layout's fixed-name record has a written-as text.
    if (column == 0)
        return layout.fixedName && layout.fixedName->record == record
                   ? std::optional<std::string>(layout.fixedName->storedName)
                   : std::nullopt;
    // The caller has already checked, through fieldInfo, that `column` names a layout column.
    const Column& field = layout.columns[static_cast<std::size_t>(column - 1)];
    return field.writtenAs ? std::optional(fieldText(field.form, *field.writtenAs)) : std::nullopt;
}

} // namespace

std::optional<FieldInfo> fieldInfo(const TableLayout& layout, const Grid& grid, int column)
{
    // Column `layout.columns.size()` is still the last field column; grid columns past it get
    // nothing.
    if (column < 0 || column >= grid.columnCount() || column > static_cast<int>(layout.columns.size()))
        return std::nullopt;
    if (column == 0)
        return captionColumnInfo(layout, grid);
    return fieldColumnInfo(grid, layout.columns[static_cast<std::size_t>(column - 1)], column);
}

std::vector<FieldInfo> fieldInfos(const TableLayout& layout, const Grid& grid)
{
    std::vector<FieldInfo> infos;
    // Grid columns the layout does not describe are left out, so there can be fewer infos than
    // columns.
    for (int column = 0; column < grid.columnCount(); ++column)
        if (auto info = fieldInfo(layout, grid, column))
            infos.push_back(std::move(*info));
    return infos;
}

std::optional<CellInfo> cellInfo(const TableLayout& layout, const Grid& grid, std::span<const std::uint8_t> image,
                                 dtz::WorkMode mode, CellPosition cell)
{
    auto field = fieldInfo(layout, grid, cell.column);
    // Rows past the layout's record count give nothing even when the grid has them.
    if (!field || cell.row < 1 || cell.row >= grid.rowCount() || cell.row > static_cast<int>(layout.recordCount))
        return std::nullopt;
    CellInfo info;
    info.row = cell.row;
    info.record = static_cast<std::uint32_t>(cell.row - 1);
    info.text = grid.text(cell.column, cell.row);
    info.writtenAs = writtenAs(layout, cell.column, info.record);
    info.saved = info.record < layout.recordsWritten;
    // The captions of column 0 are set, not read as a field's text, so only a field can show a change.
    if (cell.column > 0 && grid.isChanged(cell.column, cell.row))
        info.readText = grid.readText(cell.column, cell.row);
    // A mode whose pieces do not hold the record leaves imageOffset and storedBytes empty.
    const auto record = recordOffset(layout, mode, info.record);
    if (field->recordOffset && record) {
        info.imageOffset = *record + *field->recordOffset;
        // The offset is kept even when the field runs past the end of the image, but then no bytes
        // are copied.
        if (*info.imageOffset + field->size <= image.size())
            info.storedBytes.assign(image.begin() + static_cast<std::ptrdiff_t>(*info.imageOffset),
                                    image.begin() + static_cast<std::ptrdiff_t>(*info.imageOffset + field->size));
    }
    // Moved only now, since the lines above still read the field's offset and size.
    info.field = std::move(*field);
    return info;
}

std::string hexOffsetText(std::uint64_t offset)
{
    char text[24];
    // 24 characters hold "0x", 16 hex digits of a 64-bit offset and the terminating zero.
    std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(offset));
    return text;
}

std::string hexBytesText(std::span<const std::uint8_t> bytes)
{
    std::string text;
    for (const std::uint8_t byte : bytes) {
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned>(byte));
        // A space goes before every pair but the first; no bytes give an empty text.
        text += (text.empty() ? "" : " ") + std::string(pair);
    }
    return text;
}

} // namespace quill::tables
