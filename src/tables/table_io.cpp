// SPDX-License-Identifier: GPL-3.0-or-later
// The one reader and the one writer that every table goes through; the tables
// differ only in their layout data.
#include "tables/table_io.h"

#include "tables/char_text.h"

#include "dtz/endian.h"

#include <algorithm>
#include <stdexcept>

namespace quill::tables {
namespace {

// kWrongData is the message shown for every WriterFailure; wrongDataText hands it out.
constexpr text::Template kWrongData = USER_TEXT("tables", "Error, wrong data, need to be fixed");

// fieldSize(column.form) picks the width. A 1-byte or 2-byte field is widened to the 32-bit value
// that the grid and the parsers work with.
std::uint32_t readField(std::span<const std::uint8_t> record, const Column& column)
{
    switch (fieldSize(column.form)) {
    case 1: return record[column.offset];
    case 2: return dtz::readU16(record, column.offset);
    default: return dtz::readU32(record, column.offset);
    }
}

void writeField(std::span<std::uint8_t> record, const Column& column, std::uint32_t value)
{
    switch (fieldSize(column.form)) {
    case 1: record[column.offset] = static_cast<std::uint8_t>(value); break;
    case 2: dtz::writeU16(record, column.offset, static_cast<std::uint16_t>(value)); break;
    default: dtz::writeU32(record, column.offset, value); break;
    }
}

// The bytes of one piece of a table; the image must hold all of them.
std::span<const std::uint8_t> pieceBytes(const TableLayout& layout, std::span<const std::uint8_t> image,
                                         std::uint64_t offset, std::uint64_t length)
{
    // The sum is done in 64 bits, so a 32-bit offset plus a long length cannot wrap around and
    // pass the check.
    if (offset + length > image.size())
        throw std::out_of_range("the image ends inside the " + std::string(tableKindText(layout.kind)) + " table");
    return image.subspan(offset, length);
}

// With endsAtZero, the name stops at its first zero byte, or runs the full length if there is
// none. Otherwise every byte, zeros included, goes to bytesText.
std::string nameText(const NameField& name, std::span<const std::uint8_t> record)
{
    auto field = record.subspan(name.offset, name.length);
    if (name.endsAtZero)
        field = field.first(static_cast<std::size_t>(std::find(field.begin(), field.end(), 0) - field.begin()));
    return bytesText(field);
}

// For example, a defaultText of "Car " with defaultNumbered gives "Car 3" for record 3.
std::string defaultCaption(const RowCaptionRule& rule, std::uint32_t record)
{
    std::string text(rule.defaultText);
    if (rule.defaultNumbered)
        text += std::to_string(record);
    return text;
}

std::string rowCaption(const TableLayout& layout, const settings::SettingsFile& settings, std::uint32_t record,
                       std::span<const std::uint8_t> bytes)
{
    // A fixed name row takes priority over every caption source.
    if (layout.fixedName && layout.fixedName->record == record)
        return std::string(layout.fixedName->caption);
    const RowCaptionRule& rule = layout.rowCaption;
    switch (rule.source) {
    case RowCaptionRule::Source::RecordName: return nameText(*layout.name, bytes);
    case RowCaptionRule::Source::SettingsByFieldValue:
        // The key is the field's value in unsigned decimal, so a value of 7 looks up key "7" in
        // the rule's section.
        return settings.readString(rule.section, std::to_string(dtz::readU32(bytes, rule.keyFieldOffset)),
                                   defaultCaption(rule, record));
    case RowCaptionRule::Source::SettingsByRecord:
        return settings.readString(rule.section, std::to_string(record), defaultCaption(rule, record));
    }
    return {};
}

void showRecord(const TableLayout& layout, const settings::SettingsFile& settings, std::uint32_t record,
                std::span<const std::uint8_t> bytes, Grid& grid)
{
    // Row 0 holds the column captions, so record n is shown on row n + 1.
    const int row = static_cast<int>(record) + 1;
    grid.setText(0, row, rowCaption(layout, settings, record, bytes));
    int column = 1;
    for (const Column& c : layout.columns) {
        const std::uint32_t value = readField(bytes, c);
        // The value is stored beside its text so that a cell left as read writes back exactly
        // these bits, even if the text would not parse back to them.
        grid.setReadText(column++, row, fieldText(c.form, value), value);
    }
}

// The name's first characters, each stored as its low 8 bits; the rest of the field stays zero.
void storeName(const NameField& name, std::string_view text, std::span<std::uint8_t> record)
{
    // Only the first storedLength units are written, so a 30-character pedstats name keeps 21
    // characters. The bytes after them stay as the caller's buffer holds them.
    const auto units = utf16Units(text, name.storedLength);
    for (std::size_t i = 0; i < units.size(); ++i)
        record[name.offset + i] = static_cast<std::uint8_t>(units[i]);
}

// The value a column stores for a cell showing `text`: a fixed one, the one
// read while the text is the one that was read, or else the parsed text.
std::optional<std::uint32_t> columnValue(const Column& column, const Grid& grid, CellPosition cell,
                                         std::string_view text)
{
    // The checks run in this order: a fixed value first, then the value read when the text is
    // unchanged, and only then a parse of the text.
    if (column.writtenAs)
        return *column.writtenAs;
    if (const auto unchanged = grid.valueReadAs(cell.column, cell.row, text))
        return unchanged;
    return parseFieldText(column.form, text);
}

// Fills a zeroed record from its grid row; the cell that did not parse, if any.
std::optional<CellPosition> buildRecord(const TableLayout& layout, const Grid& grid, std::uint32_t record,
                                        std::span<std::uint8_t> bytes)
{
    const int row = static_cast<int>(record) + 1;
    if (layout.name) {
        const bool fixed = layout.fixedName && layout.fixedName->record == record;
        // The name is written first. A fixed row stores its storedName whatever its caption cell
        // says.
        storeName(*layout.name, fixed ? layout.fixedName->storedName : std::string_view(grid.text(0, row)), bytes);
    }
    int column = 1;
    for (const Column& c : layout.columns) {
        const CellPosition cell{column++, row};
        const auto value = columnValue(c, grid, cell, grid.text(cell.column, cell.row));
        // The first bad cell stops the record. Fields already written go only into the scratch
        // buffer, which is then dropped.
        if (!value)
            return cell;
        writeField(bytes, c, *value);
    }
    return std::nullopt;
}

void reportFailure(const TableLayout& layout, WriteCheck& check, CellPosition cell, bool cellIsBad)
{
    // Clearing allWritten makes every later writeTable in the same save stop at its entry check.
    check.allWritten = false;
    check.failures.push_back({layout.kind, layout.game, cell, cellIsBad});
}

// Copies the records of each piece to its place; `records` holds them all, in order.
void copyPieces(const TableLayout& layout, dtz::WorkMode mode, std::span<const std::uint8_t> records,
                dtz::ByteStream& image)
{
    const auto list = layout.pieces(mode);
    // Pieces that start at or after recordsWritten are skipped, and the last piece used is cut to
    // recordsWritten. For example, pieces starting at records 0, 15 and 33 with 42 records written
    // give counts of 15, 18 and 9.
    for (std::size_t piece = 0; piece < list.size() && list[piece].firstRecord < layout.recordsWritten; ++piece) {
        const std::uint32_t count =
            std::min(layout.recordsInPiece(list, piece), layout.recordsWritten - list[piece].firstRecord);
        const std::uint64_t length = std::uint64_t{count} * layout.recordSize;
        // This call checks bounds only: it throws before a piece that would run past the image end
        // is written.
        pieceBytes(layout, image.bytes(), list[piece].offset, length);
        image.seek(list[piece].offset);
        image.write(records.subspan(std::size_t{list[piece].firstRecord} * layout.recordSize, length));
    }
    // The stream position goes back to 0 afterwards.
    image.seek(0);
}

} // namespace

text::UserText wrongDataText()
{
    return kWrongData;
}

void readTable(const TableLayout& layout, const ReaderContext& context, Grid& grid)
{
    const auto list = layout.pieces(context.mode);
    // Pieces are empty for WorkMode::None and for a mode of the other game, so the grid is not
    // touched at all, not even its row count.
    if (list.empty())
        return;
    grid.setRowCount(static_cast<int>(layout.recordCount) + 1);
    for (std::size_t piece = 0; piece < list.size(); ++piece) {
        const std::uint32_t count = layout.recordsInPiece(list, piece);
        // If a later piece runs past the image end, this throws after the earlier pieces are
        // already on the grid.
        const auto bytes = pieceBytes(layout, context.image, list[piece].offset, std::uint64_t{count} * layout.recordSize);
        for (std::uint32_t i = 0; i < count; ++i)
            showRecord(layout, context.settings, list[piece].firstRecord + i,
                       bytes.subspan(std::size_t{i} * layout.recordSize, layout.recordSize), grid);
    }
}

bool writerTakes(const TableLayout& layout, const Grid& grid, CellPosition cell, std::string_view text)
{
    // Column 0 is the name, which storeName accepts as any text. Rows past recordsWritten are
    // never built. Field column c maps to columns[c - 1].
    if (cell.column == 0 || cell.row > static_cast<int>(layout.recordsWritten))
        return true;
    const Column& column = layout.columns[static_cast<std::size_t>(cell.column - 1)];
    return columnValue(column, grid, cell, text).has_value();
}

std::string savedRecordName(const TableLayout& layout, std::uint32_t record, std::string_view text)
{
    if (layout.fixedName && layout.fixedName->record == record)
        return std::string(layout.fixedName->caption);
    if (!layout.name)
        return std::string(text);
    // Storing into a zeroed record and reading it back gives exactly the caption the saved bytes
    // will produce.
    std::vector<std::uint8_t> bytes(layout.recordSize, 0);
    storeName(*layout.name, text, bytes);
    return nameText(*layout.name, bytes);
}

void writeTable(const TableLayout& layout, WriterContext& context, const Grid& grid)
{
    // Writing after an earlier failure names cell (1, 1) with cellIsBad false, because this table
    // parsed nothing.
    if (!context.check.allWritten) {
        reportFailure(layout, context.check, {1, 1}, false);
        return;
    }
    if (layout.pieces(context.mode).empty())
        return;
    // The scratch buffer: every record is built before any reaches the image,
    // so a table is written whole or not at all. Bytes no column covers stay zero.
    std::vector<std::uint8_t> records(std::size_t{layout.recordsWritten} * layout.recordSize, 0);
    for (std::uint32_t record = 0; record < layout.recordsWritten; ++record) {
        const auto bytes = std::span(records).subspan(std::size_t{record} * layout.recordSize, layout.recordSize);
        if (const auto bad = buildRecord(layout, grid, record, bytes)) {
            reportFailure(layout, context.check, *bad, true);
            return;
        }
    }
    // The image is only reached after every record has been built.
    copyPieces(layout, context.mode, records, context.image);
}

} // namespace quill::tables
