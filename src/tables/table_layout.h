// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tables/text_forms.h"

#include "dtz/work_mode.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace quill::tables {

// The four kinds of table, in the order they are read and saved.
enum class TableKind { Handling, Weapons, Particle, Pedstats };
inline constexpr TableKind kTableKinds[] = {TableKind::Handling, TableKind::Weapons, TableKind::Particle,
                                            TableKind::Pedstats};
std::string_view tableKindText(TableKind kind); // "handling", "weapons", "particle", "pedstats"
std::optional<TableKind> tableKindFromText(std::string_view text);

// Which record layouts an image uses.
enum class Game { Lcs, Vcs };
std::string_view gameText(Game game); // "LCS", "VCS"
// The game of a work mode; LCS and VCS modes only.
Game gameOf(dtz::WorkMode mode);

// How a field is stored in its record, as the game's record definitions give
// it. The text form is only how a cell shows it: a signed field may be shown in
// hex, an integer through the float format.
enum class FieldType { Float32, Int32, Uint32, Uint16, Uint8, Char };
// "float32", "int32", "uint32", "uint16", "uint8" or "char" (one 8-bit character).
std::string_view fieldTypeName(FieldType type);
// The field's size in bytes: 1, 2 or 4.
std::size_t fieldSize(FieldType type);

// One grid column: the record field it shows.
struct Column {
    std::string_view field;
    std::uint16_t offset;
    FieldType type;
    Form form;
    // A field the writer always stores as this value, whatever its cell holds.
    std::optional<std::uint8_t> writtenAs = std::nullopt;
};

// A run of consecutive records at one place of the image.
struct Piece {
    std::uint32_t firstRecord;
    std::uint32_t offset;
};

// Where the caption of a record's row comes from.
struct RowCaptionRule {
    enum class Source {
        SettingsByFieldValue, // key: a 32-bit field of the record, as unsigned decimal
        SettingsByRecord,     // key: the 0-based record number
        RecordName,           // the record's name field
    };
    Source source;
    std::string_view section = {};
    std::uint16_t keyFieldOffset = 0;
    // The default caption, followed by the record number when numbered.
    std::string_view defaultText = {};
    bool defaultNumbered = false;
};

// A name stored in the record as 8-bit characters.
struct NameField {
    std::string_view field; // the record's name for it
    std::uint16_t offset;
    std::uint16_t length;
    // Bytes the writer takes from the caption; the rest of the field is zero.
    std::uint16_t storedLength;
    // Whether the name ends at its first zero byte (otherwise every byte shows).
    bool endsAtZero;
};

// A record whose caption and stored name are fixed texts.
struct FixedNameRow {
    std::uint32_t record;
    std::string_view caption;
    std::string_view storedName;
};

// Everything the generic reader and writer need to know about one table.
struct TableLayout {
    TableKind kind;
    Game game;
    std::string_view gridName; // "GridHandlingLCS"
    std::uint32_t recordSize;
    std::uint32_t recordCount;    // records shown
    std::uint32_t recordsWritten; // records saved back, from the first
    std::span<const Column> columns;
    std::span<const Piece> pspPieces;
    std::span<const Piece> ps2Pieces;
    RowCaptionRule rowCaption;
    std::string_view cornerCaption; // cell (0, 0)
    // Settings.ini section naming the columns; none: each column shows its field name.
    std::string_view captionSection = {};
    std::optional<NameField> name = std::nullopt;
    std::optional<FixedNameRow> fixedName = std::nullopt;

    // The grid's columns: the caption column and one per field.
    int gridColumns() const { return static_cast<int>(columns.size()) + 1; }
    std::span<const Piece> pieces(dtz::WorkMode mode) const;
    // Records of the piece that starts at `piece` in `pieces`.
    std::uint32_t recordsInPiece(std::span<const Piece> pieces, std::size_t piece) const;
};

// The caption key of a field column: "_f" and the field's offset in upper-case hex.
std::string captionKey(const Column& column);

} // namespace quill::tables
