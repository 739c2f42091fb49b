// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/table_search.h"

#include <gtest/gtest.h>

using namespace quill::tables;

namespace {

// One text to place, given as column then row, the order setText takes.
struct Cell {
    TableKind kind;
    int column;
    int row;
    const char* text;
};

// LCS tables holding only these texts; every other cell is empty.
TableSet tablesHolding(std::initializer_list<Cell> cells)
{
    // Every LCS grid gets six rows first so setText can reach rows up to 5; the VCS grids are left
    // as TableSet makes them.
    TableSet tables;
    for (const TableKind kind : kTableKinds)
        tables.grid(kind, Game::Lcs).setRowCount(6);
    for (const Cell& cell : cells)
        tables.grid(cell.kind, Game::Lcs).setText(cell.column, cell.row, cell.text);
    return tables;
}

// Where the query met, as "table column,row".
std::vector<std::string> placesFound(const TableSet& tables, const std::string& text, FindMatch match)
{
    std::vector<std::string> places;
    // Results come in search order: tables as handling, weapons, particle, pedstats, as the
    // expected lists show, and within a table row by row and then by column, so "weapons 17,1"
    // comes before "weapons 11,2".
    for (const FoundCell& found : findInTables(tables, Game::Lcs, {text, match}))
        places.push_back(std::string(tableKindText(found.kind)) + " " + std::to_string(found.column) + "," +
                         std::to_string(found.row));
    return places;
}

using Places = std::vector<std::string>;

} // namespace

// PartOfText finds "rAnGe" inside "ORANGE" as well as in "Range"; WholeCell needs the whole cell,
// so only "Range" matches and "R" meets the one-letter cell. Column 0 holds row captions and is
// not searched, and an empty query finds nothing.
TEST(FindInTables, TextMeetsPartOfACellOrTheWholeCellWhateverTheLetterCase)
{
    const TableSet tables = tablesHolding({
        {TableKind::Weapons, 2, 1, "Range"},
        {TableKind::Pedstats, 1, 2, "ORANGE"},
        {TableKind::Handling, 34, 5, "r"},
        {TableKind::Particle, 0, 1, "range"}, // a row caption: no cell a find can make current
    });
    EXPECT_EQ(placesFound(tables, "rAnGe", FindMatch::PartOfText), (Places{"weapons 2,1", "pedstats 1,2"}));
    EXPECT_EQ(placesFound(tables, "range", FindMatch::WholeCell), (Places{"weapons 2,1"}));
    EXPECT_EQ(placesFound(tables, "R", FindMatch::WholeCell), (Places{"handling 34,5"}));
    EXPECT_EQ(placesFound(tables, "", FindMatch::PartOfText), Places{});
}

// Case folding reaches beyond ASCII: "é" meets "É", and the query's final sigma meets the capital
// sigma stored.
TEST(FindInTables, LetterCaseIsSetAsideInEveryAlphabet)
{
    const TableSet tables = tablesHolding({
        {TableKind::Weapons, 2, 1, "\xC3\x89" "CLAIR"},       // "ÉCLAIR"
        {TableKind::Pedstats, 1, 2, "\xCE\xA3\xCE\xA4\xCE\x91"}, // "ΣΤΑ"
    });
    EXPECT_EQ(placesFound(tables, "\xC3\xA9" "clair", FindMatch::WholeCell), (Places{"weapons 2,1"}));
    EXPECT_EQ(placesFound(tables, "\xCF\x82\xCF\x84", FindMatch::PartOfText), (Places{"pedstats 1,2"}));
}

TEST(FindInTables, AFoundCellCarriesItsCaptionsAndText)
{
    TableSet tables = tablesHolding({{TableKind::Weapons, 2, 3, "30"}});
    Grid& weapons = tables.grid(TableKind::Weapons, Game::Lcs);
    weapons.setText(0, 3, "Pistol");
    const auto found = findInTables(tables, Game::Lcs, {"30", FindMatch::Value});
    ASSERT_EQ(found.size(), 1u);
    // FoundCell lists row (3) before column (2), the reverse of setText, and carries the row
    // caption from column 0 and the column caption from row 0, read as text(2, 0).
    EXPECT_EQ(found[0], (FoundCell{TableKind::Weapons, Game::Lcs, 3, 2, "Pistol", weapons.text(2, 0), "30"}));
    // Only the LCS grids hold text, so a VCS search finds nothing.
    EXPECT_TRUE(findInTables(tables, Game::Vcs, {"30", FindMatch::Value}).empty());
}

// A Value query is read as a number and meets cells whose text, read in their own column's form,
// gives that number: "0x1E", "$1e" and "3e1" all give 30, and a leading space or plus sign is
// taken. The char column 33 and the text "thirty" hold no number, and 30.001 is a different number
// from 30.
TEST(FindInTables, AValueMeetsItsNumberInEveryFormThatHoldsIt)
{
    const TableSet tables = tablesHolding({
        {TableKind::Handling, 13, 1, "30"},    // int as float
        {TableKind::Handling, 33, 1, "30"},    // char: no number
        {TableKind::Handling, 35, 1, "30"},    // byte
        {TableKind::Handling, 56, 1, "$0000001E"}, // hex8
        {TableKind::Weapons, 1, 1, "30"},      // int
        {TableKind::Weapons, 2, 1, "30"},      // float
        {TableKind::Weapons, 2, 2, "30.001"},  // float, another number
        {TableKind::Weapons, 2, 3, "thirty"},  // no number at all
        {TableKind::Weapons, 11, 1, "$1E"},    // hex
        {TableKind::Particle, 5, 4, "30"},     // word
        {TableKind::Pedstats, 1, 1, "030"},    // int, leading zero
    });
    const Places all = {"handling 13,1", "handling 35,1", "handling 56,1", "weapons 1,1", "weapons 2,1",
                        "weapons 11,1",  "particle 5,4",  "pedstats 1,1"};
    for (const char* query : {"30", "30.0", "0x1E", "$1e", "3e1", " 30", "+30"})
        EXPECT_EQ(placesFound(tables, query, FindMatch::Value), all) << query;
    EXPECT_EQ(placesFound(tables, "30.001", FindMatch::Value), (Places{"weapons 2,2"}));
    EXPECT_EQ(placesFound(tables, "30.5", FindMatch::Value), Places{});
    EXPECT_EQ(placesFound(tables, "thirty", FindMatch::Value), Places{});
}

TEST(FindInTables, AValueMeetsTheCellsThatStoreItsBits)
{
    const TableSet tables = tablesHolding({
        {TableKind::Weapons, 6, 1, "-1"},         // int
        {TableKind::Weapons, 17, 1, "4294967295"}, // uint
        {TableKind::Weapons, 11, 2, "$FFFFFFFF"}, // hex
        {TableKind::Weapons, 7, 1, "-1"},         // float
        {TableKind::Pedstats, 4, 1, "255"},       // byte
    });
    // "-1" meets the int and float -1 and also the uint 4294967295 and hex $FFFFFFFF, which store
    // the same 32 bits as the int; "$FFFFFFFF" leaves out the float, whose -1 has other bits.
    EXPECT_EQ(placesFound(tables, "-1", FindMatch::Value),
              (Places{"weapons 6,1", "weapons 7,1", "weapons 17,1", "weapons 11,2"}));
    EXPECT_EQ(placesFound(tables, "$FFFFFFFF", FindMatch::Value),
              (Places{"weapons 6,1", "weapons 17,1", "weapons 11,2"}));
    // A byte holds 255, not the 32-bit pattern of -1.
    EXPECT_EQ(placesFound(tables, "255", FindMatch::Value), (Places{"pedstats 4,1"}));
}
