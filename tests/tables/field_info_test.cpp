// SPDX-License-Identifier: GPL-3.0-or-later
// What a column and a cell stand for: field names, types and places from the
// layouts, checked against a synthesised image and the fixtures' own table places.
#include "tables/field_info.h"
#include "tables/layouts.h"
#include "tables/table_set.h"

#include "dtz/endian.h"

#include "support/synth.h"
#include "support/synth_tables.h"

#include <gtest/gtest.h>

#include <bit>

using namespace quill::tables;
using namespace quill::testsupport;
using quill::dtz::WorkMode;

namespace {

// Synthesises a mode's image and reads its tables once, so cases can ask for cell information by
// table kind, column and row.
struct OpenImage {
    explicit OpenImage(WorkMode m) : mode(m), image(makeImage(m))
    {
        readGameTables(tables, {image, mode, quill::settings::SettingsFile()});
    }

    // A TableSet holds both games, so the mode's game chooses the grid.
    const Grid& grid(TableKind kind) const { return tables.grid(kind, gameOf(mode)); }
    std::optional<CellInfo> cell(TableKind kind, int column, int row) const
    {
        // cellInfo gets the layout and grid of the mode's game together with the raw image bytes
        // it reads the stored field from.
        return cellInfo(tableLayout(kind, gameOf(mode)), grid(kind), image, mode, {column, row});
    }

    WorkMode mode;
    std::vector<std::uint8_t> image;
    TableSet tables;
};

// Lays out the low `size` bytes of value least significant first, as a field of that size is
// stored; 0x41F00000 with size 4 gives 00 00 F0 41.
std::vector<std::uint8_t> littleEndian(std::uint32_t value, std::size_t size)
{
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < size; ++i)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    return bytes;
}

// A field column of each table in both games, in a record of each piece of a split table.
struct FieldCase {
    TableKind kind;
    Game game;
    int column;
    // Zero-based record number; its grid row is one more.
    std::uint32_t record;
    // field is the layout's name for the field and key the one Settings.ini uses; they differ
    // where the layout names the field.
    const char* field;
    const char* key;
    const char* type;
    const char* form;
    // Byte offset of the field within its record, which the key spells after "_f" in hex.
    std::uint32_t recordOffset;
};

// The forms range from a one-byte char at 0x81 to 32-bit words, and btStatFlags is a word at 0x30
// in LCS but a byte at 0x14 in VCS.
const FieldCase kFieldCases[] = {
    {TableKind::Handling, Game::Lcs, 13, 2, "_f30", "_f30", "int32", "int as float", 0x30},
    {TableKind::Handling, Game::Lcs, 34, 80, "_f81", "_f81", "char", "char", 0x81},
    {TableKind::Handling, Game::Lcs, 56, 7, "_fD0", "_fD0", "uint32", "hex8", 0xD0},
    {TableKind::Handling, Game::Vcs, 1, 50, "_f0", "_f0", "uint32", "hex", 0x0},
    {TableKind::Handling, Game::Vcs, 24, 44, "_f5C", "_f5C", "uint32", "uint", 0x5C},
    {TableKind::Weapons, Game::Lcs, 2, 3, "fRange", "_f4", "float32", "float", 0x4},
    {TableKind::Weapons, Game::Vcs, 3, 40, "fRange", "_f8", "float32", "float", 0x8},
    {TableKind::Particle, Game::Lcs, 5, 36, "wInitAngle", "_f24", "uint16", "word", 0x24},
    {TableKind::Particle, Game::Vcs, 11, 89, "bInitColourVar", "_f30", "uint8", "byte", 0x30},
    {TableKind::Particle, Game::Vcs, 35, 12, "_f7C", "_f7C", "int32", "hex", 0x7C},
    {TableKind::Pedstats, Game::Lcs, 10, 35, "btStatFlags", "_f30", "uint16", "word", 0x30},
    {TableKind::Pedstats, Game::Lcs, 1, 14, "iNumber", "_f0", "int32", "int", 0x0},
    {TableKind::Pedstats, Game::Vcs, 10, 6, "btStatFlags", "_f14", "uint8", "byte", 0x14},
    {TableKind::Pedstats, Game::Vcs, 8, 41, "fAttackStrength", "_fC", "float32", "float", 0xC},
};

} // namespace

TEST(FieldInfo, EveryTableInBothGamesTellsItsFieldAndItsBytes)
{
    // Each case runs only in the two modes of its own game, so each field is checked on both
    // platforms.
    for (const WorkMode mode : {WorkMode::LcsPsp, WorkMode::LcsPs2, WorkMode::VcsPsp, WorkMode::VcsPs2}) {
        const OpenImage open(mode);
        for (const FieldCase& c : kFieldCases) {
            if (c.game != gameOf(mode))
                continue;
            SCOPED_TRACE(std::string(tableKindText(c.kind)) + " column " + std::to_string(c.column) + " in " +
                         std::string(quill::dtz::workModeName(mode)));
            // Row 0 holds the captions, so record r sits on grid row r + 1.
            const int row = static_cast<int>(c.record) + 1;
            const auto info = open.cell(c.kind, c.column, row);
            ASSERT_TRUE(info);
            EXPECT_EQ(info->field.column, c.column);
            // Without Settings.ini a column shows its key, but a pedstats column its field's name.
            EXPECT_EQ(info->field.caption, "[" + std::string(c.kind == TableKind::Pedstats ? c.field : c.key) + "]");
            EXPECT_EQ(info->field.field, c.field);
            EXPECT_EQ(info->field.key, c.key);
            EXPECT_EQ(info->field.type, c.type);
            EXPECT_EQ(info->field.form, c.form);
            EXPECT_EQ(info->field.recordOffset, c.recordOffset);
            EXPECT_EQ(info->row, row);
            EXPECT_EQ(info->record, c.record);
            // The image offset is the record's place in the synthesised image plus the field's
            // offset, and the stored bytes are the synthesised value cut to the field's size.
            EXPECT_EQ(info->imageOffset, synthRecordOffset(c.kind, mode, c.record) + c.recordOffset);
            EXPECT_EQ(info->storedBytes,
                      littleEndian(synthFieldValue(c.kind, c.game, c.record, c.column), info->field.size));
            EXPECT_EQ(info->text, open.grid(c.kind).text(c.column, row));
            // An unchanged cell reports no earlier read text, and a field stored as shown has no
            // writtenAs.
            EXPECT_EQ(info->readText, std::nullopt);
            EXPECT_EQ(info->writtenAs, std::nullopt);
        }
    }
}

TEST(FieldInfo, AWeaponsRangeOfThirtyAsTheLayoutsPlaceIt)
{
    std::vector<std::uint8_t> image = makeImage(WorkMode::LcsPs2);
    // With fSpeed at 0x18, record 0 starts at 0x40A980; the float 30 is written there as a
    // little-endian word before the tables are read.
    quill::dtz::writeU32(image, 0x40A998, std::bit_cast<std::uint32_t>(30.0f)); // record 0, fSpeed at 0x18
    TableSet tables;
    readGameTables(tables, {image, WorkMode::LcsPs2, quill::settings::SettingsFile()});
    // Column 7 of the LCS weapons grid is fSpeed, and row 1 is record 0.
    const auto info = cellInfo(kWeaponsLcs, tables.grid(TableKind::Weapons, Game::Lcs), image, WorkMode::LcsPs2, {7, 1});
    ASSERT_TRUE(info);
    EXPECT_EQ(info->field.field, "fSpeed");
    EXPECT_EQ(hexOffsetText(*info->field.recordOffset), "0x18");
    EXPECT_EQ(hexOffsetText(*info->imageOffset), "0x40A998");
    EXPECT_EQ(hexBytesText(info->storedBytes), "00 00 F0 41");
    EXPECT_EQ(info->text, "30");
}

TEST(FieldInfo, ColumnZeroIsTheRecordsNameOrNoField)
{
    const OpenImage lcs(WorkMode::LcsPs2);
    const auto name = lcs.cell(TableKind::Pedstats, 0, 36); // record 35, in the third piece
    ASSERT_TRUE(name);
    EXPECT_EQ(name->field.caption, "[pedstat]");
    EXPECT_EQ(name->field.field, "name");
    // A name has no Settings.ini key; it is the 24-byte text at offset 4 of the pedstats record.
    EXPECT_EQ(name->field.key, "");
    EXPECT_EQ(name->field.type, "char[24]");
    EXPECT_EQ(name->field.form, "row caption");
    EXPECT_EQ(name->field.recordOffset, 4u);
    EXPECT_EQ(name->imageOffset, synthRecordOffset(TableKind::Pedstats, WorkMode::LcsPs2, 35) + 4);
    EXPECT_EQ(name->storedBytes, synthName(TableKind::Pedstats, Game::Lcs, 35));
    EXPECT_EQ(name->writtenAs, std::nullopt);

    const OpenImage vcs(WorkMode::VcsPsp);
    // Row 3 is record 2, whose VCS particle name is a 20-byte field.
    const auto particle = vcs.cell(TableKind::Particle, 0, 3);
    ASSERT_TRUE(particle);
    EXPECT_EQ(particle->field.field, "Name");
    EXPECT_EQ(particle->field.type, "char[20]");
    EXPECT_EQ(particle->storedBytes, synthName(TableKind::Particle, Game::Vcs, 2));

    // A caption from Settings.ini is no byte of the file.
    const auto weapon = vcs.cell(TableKind::Weapons, 0, 3);
    ASSERT_TRUE(weapon);
    EXPECT_EQ(weapon->field.caption, "[weapon]");
    EXPECT_EQ(weapon->field.field, "");
    EXPECT_EQ(weapon->field.type, "");
    EXPECT_EQ(weapon->field.form, "row caption");
    EXPECT_EQ(weapon->field.recordOffset, std::nullopt);
    EXPECT_EQ(weapon->imageOffset, std::nullopt);
    EXPECT_TRUE(weapon->storedBytes.empty());
    EXPECT_EQ(weapon->text, vcs.grid(TableKind::Weapons).text(0, 3));
    // Even without a field the cell tells its record, one less than its row.
    EXPECT_EQ(weapon->record, 2u);
}

TEST(FieldInfo, FixedValuesAChangedCellAndARowNeverSavedAreTold)
{
    OpenImage open(WorkMode::VcsPs2);
    // btView shows what was read, but writtenAs tells that 5 is written.
    const auto view = open.cell(TableKind::Pedstats, 7, 2);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->field.field, "btView");
    EXPECT_EQ(view->writtenAs, "5");
    // Row 17 is record 16, shown as STAT_WOM but written back as STAT_PROSTITUTE, while its stored
    // bytes stay the synthesised name.
    const auto wom = open.cell(TableKind::Pedstats, 0, 17);
    ASSERT_TRUE(wom);
    EXPECT_EQ(wom->text, "STAT_WOM");
    EXPECT_EQ(wom->writtenAs, "STAT_PROSTITUTE");
    EXPECT_EQ(wom->storedBytes, synthName(TableKind::Pedstats, Game::Vcs, 16));

    Grid& weapons = open.tables.grid(TableKind::Weapons, Game::Vcs);
    const std::string read = weapons.text(3, 2);
    // After a new text, readText keeps what was read, and saved tells that row 2 is written back.
    weapons.setText(3, 2, "12.5");
    const auto changed = open.cell(TableKind::Weapons, 3, 2);
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->text, "12.5");
    EXPECT_EQ(changed->readText, read);
    EXPECT_TRUE(changed->saved);
    // The bytes are the image's, which only Save changes.
    EXPECT_EQ(changed->storedBytes, littleEndian(synthFieldValue(TableKind::Weapons, Game::Vcs, 1, 3), 4));

    // Row 41, the last VCS weapons record, is shown but never saved.
    const auto last = open.cell(TableKind::Weapons, 3, 41);
    ASSERT_TRUE(last);
    EXPECT_FALSE(last->saved);
}

TEST(FieldInfo, RowZeroAndCellsOutsideTheGridHaveNoCellInfo)
{
    const OpenImage open(WorkMode::LcsPsp);
    // Row 0, column 29 past the last field, row 38 past the 37 records and a negative column all
    // give no information.
    EXPECT_EQ(open.cell(TableKind::Weapons, 2, 0), std::nullopt);
    EXPECT_EQ(open.cell(TableKind::Weapons, 29, 1), std::nullopt);
    EXPECT_EQ(open.cell(TableKind::Weapons, 2, 38), std::nullopt);
    EXPECT_EQ(open.cell(TableKind::Weapons, -1, 1), std::nullopt);
    const Grid& grid = open.grid(TableKind::Weapons);
    EXPECT_EQ(fieldInfo(kWeaponsLcs, grid, 29), std::nullopt);
    // fieldInfos covers columns 0 to 28, the name column included, so its last entry is dwFlags at
    // offset 108 in the record.
    const auto infos = fieldInfos(kWeaponsLcs, grid);
    ASSERT_EQ(infos.size(), 29u);
    EXPECT_EQ(infos[28].field, "dwFlags");
    EXPECT_EQ(infos[28].recordOffset, 108u);
}

TEST(FieldInfo, OffsetsAndBytesAreWrittenAsTheLayoutsWriteThem)
{
    // Offsets print in upper-case hex after 0x with no padding, bytes as two-digit upper-case hex
    // separated by blanks, and no bytes as empty text.
    EXPECT_EQ(hexOffsetText(0), "0x0");
    EXPECT_EQ(hexOffsetText(0x40A998), "0x40A998");
    EXPECT_EQ(hexBytesText(std::vector<std::uint8_t>{0x00, 0x0A, 0xF0, 0x41}), "00 0A F0 41");
    EXPECT_EQ(hexBytesText({}), "");
}
