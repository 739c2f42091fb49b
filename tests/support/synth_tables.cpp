// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/synth_tables.h"

#include "dtz/endian.h"
#include "tables/layouts.h"

#include <algorithm>
#include <bit>
#include <string>
#include <string_view>

namespace quill::testsupport {
namespace {

using tables::Form;
using tables::Game;
using tables::TableKind;

// Values with more digits than a cell shows, negatives, the extremes of every type.
constexpr float kFloats[] = {1.23456f, 0.0001f, -0.0625f, 1234.567f, -3.75f, 1e20f, 0.5f, 0.0f,
                             -0.0f,    3.4028235e38f, 1e-5f, 100.0f, -1234.5678f, 0.0004f, 2.5f};
// Like kFloats, each palette holds the edge values of its column form: the int32 and uint32
// extremes, values at and above 2^31, 0 and all-ones hex, and char codes 0 and above 127.
constexpr std::int32_t kInts[] = {0, -1, 42, 2147483647, -2147483647 - 1, -100, 7};
constexpr std::uint32_t kUints[] = {0, 1, 2147483648u, 4294967295u, 123456, 3000000000u};
constexpr std::uint32_t kHexes[] = {0, 0xFFFFFFFFu, 0x1F, 0x80000000u, 0xDEADBEEFu};
constexpr std::uint32_t kBytes[] = {0, 5, 255, 128, 200, 17};
constexpr std::uint32_t kWords[] = {0, 65535, 1234, 32768};
constexpr std::uint32_t kChars[] = {'A', 0, 0xE9, 'z', 0xFF};

// 11 shares no factor with any palette size, so every column runs through its
// whole palette within 15 records: each char column holds a zero somewhere,
// each hex column both 0 and FFFFFFFF.
template <typename T, std::size_t N>
T pick(const T (&palette)[N], std::uint32_t record, int column)
{
    // For example, record 2 in column 1 of an Int column gives (2 * 11 + 1 * 3) % 7 = 4, the int32
    // minimum. The column term starts each column at a different place in the palette.
    return palette[(record * 11 + static_cast<std::uint32_t>(column) * 3) % N];
}

std::size_t kindIndex(TableKind kind)
{
    // The kind's enum value is its row in synthTable's array, so the order of TableKind must match
    // the rows there.
    return static_cast<std::size_t>(kind);
}

void putField(std::span<std::uint8_t> record, const tables::Column& column, std::uint32_t value)
{
    // The width comes from the column's form: 1- and 2-byte fields are narrowed from the 32-bit
    // value, and every other size is written as a full word.
    switch (tables::fieldSize(column.form)) {
    case 1: record[column.offset] = static_cast<std::uint8_t>(value); break;
    case 2: dtz::writeU16(record, column.offset, static_cast<std::uint16_t>(value)); break;
    default: dtz::writeU32(record, column.offset, value); break;
    }
}

std::vector<std::uint8_t> bytesOf(std::string_view text)
{
    return {text.begin(), text.end()};
}

std::string tag(const char* prefix, std::uint32_t record)
{
    // Pads the number to two digits: tag("P", 7) is "P07", tag("P", 12) is "P12", and 100 stays
    // "P100".
    return prefix + std::string(record < 10 ? "0" : "") + std::to_string(record);
}

std::vector<std::uint8_t> particleName(std::uint32_t record)
{
    const std::string base = tag("P", record);
    std::vector<std::uint8_t> name;
    // Four shapes cycle by record. Case 1 is 25 characters, which the 20-byte resize cuts so that
    // no zero remains. Case 0 keeps bytes after its terminating zero.
    switch (record % 4) {
    case 0: name = bytesOf(base + "_SMOKE"), name.insert(name.end(), {0, 0x01, 0x7F}); break; // bytes after the zero
    case 1: name = bytesOf(base + "_ABCDEFGHIJKLMNOPQRSTU"); break;                          // no zero at all
    case 2: name = bytesOf(base + "_"), name.insert(name.end(), {0xE9, 0xFF, 'X'}); break;
    default: name = bytesOf(base); break;
    }
    name.resize(20, 0);
    return name;
}

// The pedstats record whose name Save replaces by "STAT_PROSTITUTE".
std::uint32_t prostituteRecord(Game game)
{
    // Both numbers are multiples of 4, so this record would otherwise get the long-name shape;
    // pedstatsName tests for it first.
    return game == Game::Lcs ? 4 : 16;
}

std::vector<std::uint8_t> pedstatsName(Game game, std::uint32_t record)
{
    // The name field is 24 bytes in LCS and 26 in VCS.
    const std::size_t length = game == Game::Lcs ? 24 : 26;
    const std::string base = tag("PED", record);
    std::vector<std::uint8_t> name;
    if (record == prostituteRecord(game)) {
        name = bytesOf("STAT_WOMAN_SYNTH");
    } else if (record % 4 == 0) { // 22 characters up to the whole field
        // The length runs from 22 up to the field length. For VCS record 8 it is 22 + (8 / 4) % 5
        // = 24 characters. The source string is 30 characters, long enough for a whole 26-byte
        // field.
        const std::size_t count = 22 + (record / 4) % (length - 21);
        name = bytesOf((base + "_LONG_PEDESTRIAN_NAME_XYZ").substr(0, count));
    } else if (record % 4 == 1) {
        name = bytesOf(base), name.insert(name.end(), {0, 0x55, 0x66});
    } else if (record % 4 == 2) {
        name = bytesOf(base + "_"), name.insert(name.end(), {0xE9, 'T', 0xE9});
    } else {
        name = bytesOf(base + "_COP");
    }
    name.resize(length, 0);
    return name;
}

std::uint32_t nameOffset(TableKind kind, Game game)
{
    // Only VCS pedstats keep the name at byte 26; every other named record has it at byte 4. These
    // are the same places applyUneditedSave uses.
    return kind == TableKind::Pedstats && game == Game::Vcs ? 26 : 4;
}

const std::vector<SynthPiece>& piecesOf(const SynthTable& table, dtz::WorkMode mode)
{
    return dtz::isPs2(mode) ? table.ps2Pieces : table.pspPieces;
}

void fillPieceGaps(std::span<std::uint8_t> image, const SynthTable& table, const std::vector<SynthPiece>& pieces)
{
    for (std::size_t i = 0; i + 1 < pieces.size(); ++i) {
        // A piece ends at its offset plus the records it holds. In the LCS PS2 fourth table,
        // 4843552 + 15 * 52 = 4844332, so the 156 bytes up to 4844488 get the gap fill. Nothing
        // after the last piece is touched.
        const std::uint32_t end = pieces[i].offset + (pieces[i + 1].firstRecord - pieces[i].firstRecord) * table.recordSize;
        std::fill(image.begin() + end, image.begin() + pieces[i + 1].offset, kPieceGapFill);
    }
}

void writeRecord(std::span<std::uint8_t> record, TableKind kind, Game game, std::uint32_t number)
{
    // Filling first leaves kUncoveredFill wherever neither the name nor a column writes.
    std::fill(record.begin(), record.end(), kUncoveredFill);
    if (kind == TableKind::Particle || kind == TableKind::Pedstats) {
        const auto name = synthName(kind, game, number);
        std::copy(name.begin(), name.end(), record.begin() + nameOffset(kind, game));
    }
    const auto& columns = tables::tableLayout(kind, game).columns;
    // Columns are numbered from 1 here to match synthFieldValue's grid columns.
    for (std::size_t c = 0; c < columns.size(); ++c)
        putField(record, columns[c], synthFieldValue(kind, game, number, static_cast<int>(c) + 1));
}

// What the writer stores for a pedstats name: up to 21 characters before the
// first zero, then zeros.
void cutPedstatsName(std::span<std::uint8_t> name)
{
    // A 24-character name with no zero keeps bytes 0 to 20 and has bytes 21 to 23 zeroed. A
    // shorter name just has its tail after the first zero cleared.
    const auto end = std::find(name.begin(), name.end(), 0);
    std::fill(std::min(end, name.begin() + 21), name.end(), 0);
}

} // namespace

const SynthTable& synthTable(TableKind kind, Game game)
{
    // Rows follow TableKind's order, and the two columns are LCS then VCS. Each entry holds record
    // size, record count, PSP pieces and PS2 pieces. The pieces are sorted by first record, and
    // the first piece starts at record 0.
    static const SynthTable kTables[4][2] = {
        {{240, 81, {{0, 328080}}, {{0, 1460128}}}, {224, 53, {{0, 3244192}}, {{0, 4991504}, {45, 5001888}}}},
        {{112, 37, {{0, 3148416}}, {{0, 4237696}}}, {112, 41, {{0, 3050336}}, {{0, 4027696}}}},
        {{148, 37, {{0, 2567032}}, {{0, 3741648}}}, {132, 90, {{0, 2429616}}, {{0, 3880544}}}},
        {{52, 42, {{0, 3743136}}, {{0, 4843552}, {15, 4844488}, {33, 4856336}}},
         {52, 42, {{0, 3874576}}, {{0, 5013632}, {6, 5014568}}}},
    };
    return kTables[kindIndex(kind)][game == Game::Lcs ? 0 : 1];
}

std::uint32_t synthRecordOffset(TableKind kind, dtz::WorkMode mode, std::uint32_t record)
{
    const SynthTable& table = synthTable(kind, tables::gameOf(mode));
    const auto& pieces = piecesOf(table, mode);
    // Searching from the last piece finds the one holding the record, and since the first piece
    // starts at record 0 one is always found. Record 20 of the split LCS PS2 fourth table falls in
    // the piece from 15: 4844488 + 5 * 52 = 4844748.
    const auto piece = std::find_if(pieces.rbegin(), pieces.rend(), [&](const SynthPiece& p) { return p.firstRecord <= record; });
    return piece->offset + (record - piece->firstRecord) * table.recordSize;
}

std::uint32_t synthFieldValue(TableKind kind, Game game, std::uint32_t record, int column)
{
    // `column` is 1-based. IntAsFloat stores the int's bits just like Int, and Hex8 shares the Hex
    // palette.
    const Form form = tables::tableLayout(kind, game).columns[static_cast<std::size_t>(column) - 1].form;
    switch (form) {
    // The float's bit pattern is returned, so -0.0f and 0.0f give different raw values.
    case Form::Float: return std::bit_cast<std::uint32_t>(pick(kFloats, record, column));
    case Form::Int:
    case Form::IntAsFloat: return static_cast<std::uint32_t>(pick(kInts, record, column));
    case Form::Uint: return pick(kUints, record, column);
    case Form::Hex:
    case Form::Hex8: return pick(kHexes, record, column);
    case Form::Byte: return pick(kBytes, record, column);
    case Form::Word: return pick(kWords, record, column);
    case Form::Char: return pick(kChars, record, column);
    }
    return 0;
}

std::vector<std::uint8_t> synthName(TableKind kind, Game game, std::uint32_t record)
{
    return kind == TableKind::Particle ? particleName(record) : pedstatsName(game, record);
}

void writeSynthTables(std::span<std::uint8_t> image, dtz::WorkMode mode)
{
    const Game game = tables::gameOf(mode);
    for (const TableKind kind : tables::kTableKinds) {
        const SynthTable& table = synthTable(kind, game);
        // Each table's gaps are filled before its records, and the image must already reach the
        // last record of every piece.
        fillPieceGaps(image, table, piecesOf(table, mode));
        for (std::uint32_t record = 0; record < table.recordCount; ++record)
            writeRecord(image.subspan(synthRecordOffset(kind, mode, record), table.recordSize), kind, game, record);
    }
}

void applyUneditedSave(std::span<std::uint8_t> image, dtz::WorkMode mode)
{
    const Game game = tables::gameOf(mode);
    const bool lcs = game == Game::Lcs;
    if (lcs) {
        const SynthTable& handlingTable = synthTable(TableKind::Handling, game);
        for (std::uint32_t record = 0; record < handlingTable.recordCount; ++record) {
            const auto handling =
                image.subspan(synthRecordOffset(TableKind::Handling, mode, record), handlingTable.recordSize);
            // In LCS handling records, every byte from 222 to the end of the record becomes zero.
            std::fill(handling.begin() + 222, handling.end(), 0); // padding
        }
    }
    const SynthTable& pedstatsTable = synthTable(TableKind::Pedstats, game);
    for (std::uint32_t record = 0; record < pedstatsTable.recordCount; ++record) {
        const auto pedstats =
            image.subspan(synthRecordOffset(TableKind::Pedstats, mode, record), pedstatsTable.recordSize);
        // The name slice matches nameOffset and the field lengths that pedstatsName uses.
        const auto name = pedstats.subspan(lcs ? 4 : 26, lcs ? 24 : 26);
        if (lcs)
            pedstats[50] = pedstats[51] = 0; // padding
        else
            pedstats[21] = 0; // btZero
        pedstats[lcs ? 39 : 25] = 5; // btView
        if (record == prostituteRecord(game)) {
            // The whole field is cleared before the 15-character name goes in. Because that is
            // under 21 characters, the cut that follows keeps it whole.
            std::fill(name.begin(), name.end(), 0);
            const std::string_view stored = "STAT_PROSTITUTE";
            std::copy(stored.begin(), stored.end(), name.begin());
        }
        cutPedstatsName(name);
    }
}

std::string synthSettingsIni(tables::Game game)
{
    using Source = tables::RowCaptionRule::Source;
    std::string ini;
    for (const tables::TableKind kind : tables::kTableKinds) {
        const tables::TableLayout& layout = tables::tableLayout(kind, game);
        if (!layout.captionSection.empty()) {
            // Every line ends in CRLF.
            ini += "[" + std::string(layout.captionSection) + "]\r\n";
            for (std::size_t c = 0; c < layout.columns.size(); ++c)
                ini += tables::captionKey(layout.columns[c]) + "=Caption " + std::to_string(c + 1) + "\r\n";
        }
        // Row names are written only for layouts whose row caption comes from a section rather
        // than from the record's own name.
        if (layout.rowCaption.source != Source::RecordName && !layout.rowCaption.section.empty()) {
            ini += "[" + std::string(layout.rowCaption.section) + "]\r\n";
            for (std::uint32_t r = 0; r < layout.recordCount; ++r)
                ini += std::to_string(r) + "=Row " + std::to_string(r + 1) + "\r\n";
        }
    }
    return ini;
}

} // namespace quill::testsupport
