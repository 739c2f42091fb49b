// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/table_layout.h"
#include "tables/layouts.h"

#include "support/synth_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>

using namespace quill::tables;
using quill::dtz::WorkMode;

namespace {

// The columns of each record written out independently: one letter per column
// in grid order (f float, a int as float, i int, u uint, b byte, w word, h hex,
// 8 hex8, c char); each field follows the previous one unless "@N;" moves to offset N.
// The stored types, as the game's record definitions give them, one letter per
// column too (f float32, i int32, u uint32, w uint16, b uint8, c char).
struct Expected {
    TableKind kind;
    Game game;
    int gridColumns;
    std::uint32_t recordSize;
    // Column letters expanded by expand() into the offset and form each column must have, compared
    // in the order the layout lists its columns.
    const char* columns;
    // Checked to hold exactly one letter per expanded column; 'a' columns carry 'i', and the hex
    // letters 'h' and '8' carry 'u' or 'i'.
    const char* types;
    std::vector<std::pair<int, int>> uncovered; // [first, end) byte ranges outside every column and the name
};

// One row per table kind and game. In the Pedstats VCS row, "iff@22;bbbb@12;ff@20;b" puts an int
// at 0, floats at 4 and 8, bytes at 22 to 25, floats at 12 and 16 and a byte at 20, so the columns
// are not in offset order and byte 21 lies outside every column, as its uncovered range says.
const Expected kExpected[] = {
    {TableKind::Handling, Game::Lcs, 61, 240,
     "ffffufffffffafffffffffffffffffffccbbfffffffffffffffffff8fubb",
     "ffffufffffffifffffffffffffffffffccbbfffffffffffffffffffufubb", {{222, 240}}},
    {TableKind::Handling, Game::Vcs, 57, 224, "hffffffffffffffffffffffuffffffffffffuuffffffuffffffuuuuu",
     "uffffffffffffffffffffffuffffffffffffuuffffffuffffffuuuuu", {}},
    {TableKind::Weapons, Game::Lcs, 29, 112, "ifiiiiffffhhfffhufffffffhhuu", "ifiiiiffffuufffuufffffffuuuu", {}},
    {TableKind::Weapons, Game::Vcs, 29, 112, "uifiiiiffffhfffhuhffffffhhuh", "uifiiiiffffufffuuuffffffuuuu", {}},
    {TableKind::Particle, Game::Lcs, 45, 148, "u@24;fffwwwwffwwwwwwbbwifiifffiifibbwbbbbuifffff",
     "ufffwwwwffwwwwwwbbwifiifffiifibbwbbbbuifffff", {}},
    // _f7C is an int32 shown in hex.
    {TableKind::Particle, Game::Vcs, 37, 132, "u@24;fffwwwwwwbbbbifiifffiifubbwffffffhu",
     "ufffwwwwwwbbbbifiifffiifubbwffffffiu", {}},
    {TableKind::Pedstats, Game::Lcs, 11, 52, "i@28;ffbbbbffw", "iffbbbbffw", {{50, 52}}},
    {TableKind::Pedstats, Game::Vcs, 11, 52, "iff@22;bbbb@12;ff@20;b", "iffbbbbffb", {{21, 22}}},
};

// Each column letter gives the form expected and the bytes the running offset advances by; 'a',
// 'h' and '8' take 4 bytes like 'f'.
const std::map<char, std::pair<Form, int>> kLetters = {
    {'f', {Form::Float, 4}}, {'a', {Form::IntAsFloat, 4}}, {'i', {Form::Int, 4}},  {'u', {Form::Uint, 4}},
    {'b', {Form::Byte, 1}},  {'w', {Form::Word, 2}},       {'h', {Form::Hex, 4}},  {'8', {Form::Hex8, 4}},
    {'c', {Form::Char, 1}},
};

const std::map<char, FieldType> kTypeLetters = {
    {'f', FieldType::Float32}, {'i', FieldType::Int32}, {'u', FieldType::Uint32},
    {'w', FieldType::Uint16},  {'b', FieldType::Uint8}, {'c', FieldType::Char},
};

struct ExpectedColumn {
    int offset;
    Form form;
};

// Each letter becomes a column at the running offset, which then grows by the letter's size; "@N;"
// moves the offset instead of adding a column. For "i@28;ffbbbbffw" the columns sit at 0, 28, 32,
// 36, 37, 38, 39, 40, 44 and 48, ending at byte 50. A letter missing from kLetters makes at()
// throw, and every '@' must be followed by a ';' in the string.
std::vector<ExpectedColumn> expand(const char* columns)
{
    std::vector<ExpectedColumn> out;
    int offset = 0;
    for (const char* p = columns; *p; ++p) {
        if (*p == '@') {
            // atoi reads the decimal digits after '@' and stops at the ';'.
            offset = std::atoi(p + 1);
            while (*p != ';')
                ++p;
            // The loop's ++p then steps past the ';'.
            continue;
        }
        const auto [form, size] = kLetters.at(*p);
        out.push_back({offset, form});
        offset += size;
    }
    return out;
}

} // namespace

TEST(TableLayout, ColumnsMatchTheRecordLayouts)
{
    for (const Expected& e : kExpected) {
        const TableLayout& layout = tableLayout(e.kind, e.game);
        SCOPED_TRACE(std::string(layout.gridName));
        EXPECT_EQ(layout.kind, e.kind);
        EXPECT_EQ(layout.game, e.game);
        EXPECT_EQ(layout.gridColumns(), e.gridColumns);
        EXPECT_EQ(layout.recordSize, e.recordSize);
        const auto expected = expand(e.columns);
        // ASSERT ends the whole test on a count mismatch, so columns[c] is never read out of range
        // below.
        ASSERT_EQ(layout.columns.size(), expected.size());
        for (std::size_t c = 0; c < expected.size(); ++c) {
            EXPECT_EQ(layout.columns[c].offset, expected[c].offset) << "column " << c + 1;
            EXPECT_EQ(layout.columns[c].form, expected[c].form) << "column " << c + 1;
            EXPECT_EQ(layout.columns[c].type, kTypeLetters.at(e.types[c])) << "column " << c + 1;
        }
        EXPECT_EQ(std::strlen(e.types), expected.size());
    }
}

// A text form reads and writes the field's own bytes: its size is the type's,
// and a form that tells the sign (int, uint) tells the type's.
TEST(TableLayout, EveryFormSuitsItsStoredType)
{
    // The stored types each form may sit on: the hex forms show either signed or unsigned 32-bit
    // fields, and IntAsFloat sits on Int32.
    const std::map<Form, std::vector<FieldType>> suits = {
        {Form::Float, {FieldType::Float32}},
        {Form::Int, {FieldType::Int32}},
        {Form::IntAsFloat, {FieldType::Int32}},
        {Form::Uint, {FieldType::Uint32}},
        {Form::Byte, {FieldType::Uint8}},
        {Form::Word, {FieldType::Uint16}},
        {Form::Hex, {FieldType::Int32, FieldType::Uint32}},
        {Form::Hex8, {FieldType::Int32, FieldType::Uint32}},
        {Form::Char, {FieldType::Char}},
    };
    for (const Expected& e : kExpected) {
        const TableLayout& layout = tableLayout(e.kind, e.game);
        for (const Column& column : layout.columns) {
            SCOPED_TRACE(std::string(layout.gridName) + " " + std::string(column.field));
            // fieldSize is taken of both the stored type and the form, so a form that reads more
            // or fewer bytes than its field holds fails here.
            EXPECT_EQ(fieldSize(column.type), fieldSize(column.form));
            EXPECT_NE(std::ranges::find(suits.at(column.form), column.type), suits.at(column.form).end());
        }
    }
}

TEST(TableLayout, EveryByteBelongsToOneColumnOrTheNameExceptThePadding)
{
    for (const Expected& e : kExpected) {
        const TableLayout& layout = tableLayout(e.kind, e.game);
        SCOPED_TRACE(std::string(layout.gridName));
        // owners[i] counts the columns and name bytes that cover byte i; at() throws on any field
        // running past recordSize, which fails the test.
        std::vector<int> owners(layout.recordSize, 0);
        for (const Column& c : layout.columns)
            for (std::size_t i = 0; i < fieldSize(c.type); ++i)
                ++owners.at(c.offset + i);
        if (layout.name)
            for (int i = 0; i < layout.name->length; ++i)
                ++owners.at(layout.name->offset + static_cast<std::size_t>(i));
        // Every byte should be counted exactly once except the uncovered padding, which stays 0,
        // and an overlap shows as 2. For Particle LCS, with column 1 at 0 and column 2 at 24,
        // bytes 4 to 23 can only be covered by the name.
        std::vector<int> expected(layout.recordSize, 1);
        for (const auto& [first, end] : e.uncovered)
            std::fill(expected.begin() + first, expected.begin() + end, 0);
        EXPECT_EQ(owners, expected);
    }
}

// For each game mode and kind, the places the layout gives the table in that mode (first record
// and file offset of each piece) must match the synthetic table's PS2 or PSP pieces, and record
// count and size must agree with it.
TEST(TableLayout, PlacesAndCountsMatchEveryMode)
{
    for (const WorkMode mode : quill::dtz::kGameModes) {
        for (const TableKind kind : kTableKinds) {
            const TableLayout& layout = tableLayout(kind, gameOf(mode));
            SCOPED_TRACE(std::string(layout.gridName) + " " + std::string(quill::dtz::workModeText(mode)));
            const auto& synth = quill::testsupport::synthTable(kind, gameOf(mode));
            const auto& expected = quill::dtz::isPs2(mode) ? synth.ps2Pieces : synth.pspPieces;
            const auto pieces = layout.pieces(mode);
            ASSERT_EQ(pieces.size(), expected.size());
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                EXPECT_EQ(pieces[i].firstRecord, expected[i].firstRecord);
                EXPECT_EQ(pieces[i].offset, expected[i].offset);
            }
            EXPECT_EQ(layout.recordCount, synth.recordCount);
            EXPECT_EQ(layout.recordSize, synth.recordSize);
        }
        // The other game's tables have no place in this mode.
        const Game other = gameOf(mode) == Game::Lcs ? Game::Vcs : Game::Lcs;
        // Checked for Handling only: a table of the game the mode does not run yields no pieces.
        EXPECT_TRUE(tableLayout(TableKind::Handling, other).pieces(mode).empty());
    }
    EXPECT_EQ(tableLayout(TableKind::Weapons, Game::Vcs).recordsWritten, 40u);
    EXPECT_EQ(tableLayout(TableKind::Weapons, Game::Lcs).recordsWritten, 37u);
    // The sums come to 5016440 and 3745320; WorkMode::None has no tables and ends at 0.
    EXPECT_EQ(tablesEnd(WorkMode::VcsPs2), 5014568u + 36u * 52u);
    EXPECT_EQ(tablesEnd(WorkMode::LcsPsp), 3743136u + 42u * 52u);
    EXPECT_EQ(tablesEnd(WorkMode::None), 0u);
}

// captionKey writes "_f" and the column's offset in upper-case hex without padding: Particle LCS
// column 1 at 24 gives "_f18", column 43 at 144 gives "_f90", and Handling LCS column 59, the byte
// at 221 just before the padding from 222, gives "_fDD".
TEST(TableLayout, CaptionKeysAreTheOffsetsInHex)
{
    const auto& particle = tableLayout(TableKind::Particle, Game::Lcs).columns;
    EXPECT_EQ(captionKey(particle[0]), "_f0");
    EXPECT_EQ(captionKey(particle[1]), "_f18");
    EXPECT_EQ(captionKey(particle[43]), "_f90");
    EXPECT_EQ(captionKey(tableLayout(TableKind::Handling, Game::Lcs).columns[59]), "_fDD");
}

// Kind names round-trip through text; the lookup is case-sensitive, so "Handling" is refused while
// kind texts are lower case, and game texts are upper case.
TEST(TableLayout, KindNames)
{
    for (const TableKind kind : kTableKinds)
        EXPECT_EQ(tableKindFromText(tableKindText(kind)), kind);
    EXPECT_EQ(tableKindText(TableKind::Pedstats), "pedstats");
    EXPECT_EQ(tableKindFromText("Handling"), std::nullopt);
    EXPECT_EQ(gameOf(WorkMode::VcsPsp), Game::Vcs);
    EXPECT_EQ(gameText(Game::Lcs), "LCS");
}
