// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dtz/work_mode.h"
#include "tables/table_layout.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace quill::testsupport {

// Fill of the bytes between the pieces of a split table.
inline constexpr std::uint8_t kPieceGapFill = 0xC3;
// Fill of the record bytes that no column covers.
inline constexpr std::uint8_t kUncoveredFill = 0xEE;

// Where a synthesised table lies: this is the fixtures' own copy of the table
// places, so that a wrong place in the program shows in the tests.
struct SynthPiece {
    std::uint32_t firstRecord;
    std::uint32_t offset;
};
struct SynthTable {
    std::uint32_t recordSize;
    std::uint32_t recordCount;
    std::vector<SynthPiece> pspPieces;
    std::vector<SynthPiece> ps2Pieces;
};
const SynthTable& synthTable(tables::TableKind kind, tables::Game game);

// The image offset of a record of `kind`'s table in an image of `mode`.
std::uint32_t synthRecordOffset(tables::TableKind kind, dtz::WorkMode mode, std::uint32_t record);

// Writes the four tables of the mode's game at their places, with varied values:
// floats with more than three decimals and negatives, uint values of 2^31 and
// more, hex values 0 and FFFFFFFF, characters 0 and above 127, names with bytes
// after their first zero, pedstats names of 22 to 26 characters without a zero,
// non-zero bytes where no column is, and kPieceGapFill between split pieces.
void writeSynthTables(std::span<std::uint8_t> image, dtz::WorkMode mode);

// The raw value of field `column` (1-based grid column) of record `record` as
// writeSynthTables stores it.
std::uint32_t synthFieldValue(tables::TableKind kind, tables::Game game, std::uint32_t record, int column);

// The name bytes writeSynthTables gives a particle or pedstats record.
std::vector<std::uint8_t> synthName(tables::TableKind kind, tables::Game game, std::uint32_t record);

// What Save does to the synthesised tables when no cell was edited: the bytes
// no column covers become zero, every pedstats btView becomes 5, the
// "STAT_PROSTITUTE" name is stored and the other pedstats names keep only
// their first 21 characters before the first zero.
void applyUneditedSave(std::span<std::uint8_t> image, dtz::WorkMode mode);

// A Settings.ini that names every column of the game's grids and the rows of
// every section a row caption comes from ("Caption 3", "Row 12").
std::string synthSettingsIni(tables::Game game);

} // namespace quill::testsupport
