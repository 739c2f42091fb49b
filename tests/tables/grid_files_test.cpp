// SPDX-License-Identifier: GPL-3.0-or-later
// A grid written to a file and read back into the grid, as the window's table
// export and import and the command line's table and apply do it.
#include "tables/grid_files.h"
#include "tables/layouts.h"
#include "tables/table_set.h"

#include "support/synth.h"

#include <gtest/gtest.h>

using namespace quill::tables;
using namespace quill::testsupport;
using quill::dtz::WorkMode;

namespace {

// Holds a synthesised image for one work mode and reads every table of that mode's game into its
// grids. The read runs in the constructor body, after mode and image are set, because both are
// declared before tables.
struct OpenTables {
    explicit OpenTables(WorkMode m) : mode(m), image(makeImage(m))
    {
        readGameTables(tables, {image, mode, quill::settings::SettingsFile()});
    }

    // The game is always derived from the mode, so a Grid or TableLayout of the other game is
    // never handed out here.
    Grid& grid(TableKind kind) { return tables.grid(kind, gameOf(mode)); }
    const TableLayout& layout(TableKind kind) const { return tableLayout(kind, gameOf(mode)); }

    WorkMode mode;
    std::vector<std::uint8_t> image;
    TableSet tables;
};

// Writes the grid as the text an export would hold, then parses it back. The name's extension
// picks the parser, so each format is read by its own parser and the round trip goes through the
// exact exported text.
GridFile fileOf(const Grid& grid, GridFormat format)
{
    return parseGridFile(format == GridFormat::Json ? "table.json" : "table.csv", gridFileText(grid, format));
}

} // namespace

// One mode of each game, every table kind and both formats. Importing the export of an unedited
// grid must give no edits, no bad cell and rows equal to the ones read.
TEST(GridFiles, ExportThenImportChangesNoCell)
{
    for (const WorkMode mode : {WorkMode::LcsPs2, WorkMode::VcsPsp}) {
        OpenTables open(mode);
        for (const TableKind kind : kTableKinds)
            for (const GridFormat format : {GridFormat::Json, GridFormat::Csv}) {
                Grid& grid = open.grid(kind);
                const TextRows before = gridRows(grid);
                // The import writes into grid itself, which is why the rows are compared again
                // afterwards.
                const GridImport imported = importGridFile(fileOf(grid, format), open.layout(kind), grid);
                EXPECT_TRUE(imported.edits.empty()) << tableKindText(kind);
                EXPECT_FALSE(imported.badCell) << tableKindText(kind);
                EXPECT_EQ(gridRows(grid), before);
            }
    }
}

// File rows are indexed [row][column], while Grid::text takes (column, row), so file.rows[3][2] is
// weapons.text(2, 3). Row 0 and column 0 hold captions, and the import ignores edits to them.
TEST(GridFiles, AnImportSetsTheFieldsAndLeavesTheCaptions)
{
    OpenTables open(WorkMode::LcsPsp);
    Grid& weapons = open.grid(TableKind::Weapons);
    GridFile file = fileOf(weapons, GridFormat::Json);
    file.rows[3][2] = "12.5";
    file.rows[0][2] = "[renamed]";
    file.rows[3][0] = "renamed";
    // The shown text is taken before the import, because the expected CellEdit records the old
    // text next to the new one.
    const std::string read = weapons.text(2, 3);

    const GridImport imported = importGridFile(file, kWeaponsLcs, weapons);
    EXPECT_FALSE(imported.badCell);
    // Exactly one edit is listed, at {column 2, row 3}; the two caption edits produce none.
    EXPECT_EQ(imported.edits, (std::vector<CellEdit>{{{2, 3}, read, "12.5"}}));
    EXPECT_EQ(weapons.text(2, 3), "12.5");
    EXPECT_NE(weapons.text(2, 0), "[renamed]");
    EXPECT_NE(weapons.text(0, 3), "renamed");
}

// The earlier "$FFFFFFFF" edit in row 2 is not reported, so that text is accepted in column 1.
// Only the first bad cell is named, at {3, 4}, and it discards even the good edit in row 1,
// leaving every cell as read.
TEST(GridFiles, AnImportWithABadCellNamesTheFirstAndChangesNothing)
{
    OpenTables open(WorkMode::VcsPs2);
    Grid& weapons = open.grid(TableKind::Weapons);
    GridFile file = fileOf(weapons, GridFormat::Csv);
    file.rows[1][5] = "7";      // a good edit before the bad cells
    file.rows[4][3] = "1,5";    // bad: the first the writer meets
    file.rows[6][1] = "x";      // bad too, later
    file.rows[2][1] = "$FFFFFFFF";
    const TextRows before = gridRows(weapons);

    const GridImport imported = importGridFile(file, kWeaponsVcs, weapons);
    ASSERT_TRUE(imported.badCell);
    EXPECT_EQ(imported.badCell->cell, (CellPosition{3, 4}));
    EXPECT_EQ(imported.badCell->text, "1,5");
    EXPECT_TRUE(imported.edits.empty());
    EXPECT_EQ(gridRows(weapons), before);
}

// Texts in cells the writer never parses are not bad cells. This holds for file row 41 of VCS
// weapons and for column 7 of pedstats. The pedstats change still appears as one edit, so being
// listed does not mean a value will be stored.
TEST(GridFiles, TextsTheWriterIgnoresAreNoBadCells)
{
    OpenTables open(WorkMode::VcsPs2);
    GridFile weapons = fileOf(open.grid(TableKind::Weapons), GridFormat::Json);
    weapons.rows[41][3] = "never saved"; // the 41st weapon is shown but not written back
    EXPECT_FALSE(planGridImport(weapons, kWeaponsVcs, open.grid(TableKind::Weapons)).badCell);
    GridFile pedstats = fileOf(open.grid(TableKind::Pedstats), GridFormat::Json);
    pedstats.rows[3][7] = "any"; // btView is always stored as 5
    const GridImport imported = planGridImport(pedstats, kPedstatsVcs, open.grid(TableKind::Pedstats));
    EXPECT_FALSE(imported.badCell);
    EXPECT_EQ(imported.edits.size(), 1u);
}

// A row one cell short, and a whole file exported from the Handling grid, are both refused with
// GridFormatError against the weapons layout, rather than being reported as bad cells.
TEST(GridFiles, AFileOfAnotherShapeIsRefused)
{
    OpenTables open(WorkMode::LcsPsp);
    Grid& weapons = open.grid(TableKind::Weapons);
    GridFile file = fileOf(weapons, GridFormat::Json);
    file.rows[2].pop_back();
    EXPECT_THROW(planGridImport(file, kWeaponsLcs, weapons), GridFormatError);
    file = fileOf(open.grid(TableKind::Handling), GridFormat::Json);
    EXPECT_THROW(planGridImport(file, kWeaponsLcs, weapons), GridFormatError);
}

// Extensions match regardless of case, and an unknown one gives nullopt. Then the content decides:
// "[[\"x\"]]" reads as JSON, and the caption line that starts with '[' but is not JSON reads as
// CSV. A .csv name wins over JSON-like content: "[[1]]" becomes one CSV cell.
TEST(GridFiles, TheNameTellsTheFormatElseTheContent)
{
    EXPECT_EQ(gridFormatOfName("a.json"), GridFormat::Json);
    EXPECT_EQ(gridFormatOfName("a.CSV"), GridFormat::Csv);
    EXPECT_EQ(gridFormatOfName("a.txt"), std::nullopt);
    EXPECT_EQ(parseGridFile("a.txt", "[[\"x\"]]").format, GridFormat::Json);
    EXPECT_EQ(parseGridFile("a.txt", "[weapon],[_f0]\r\n").format, GridFormat::Csv);
    EXPECT_EQ(parseGridFile("a.csv", "[[1]]").rows, (TextRows{{"[[1]]"}}));
}
