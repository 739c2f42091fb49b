// SPDX-License-Identifier: GPL-3.0-or-later
// Which cells may be given a new text, and which texts the writer takes there.
#include "tables/editable_cells.h"
#include "tables/layouts.h"
#include "tables/table_io.h"
#include "tables/table_set.h"

#include "support/synth.h"

#include <gtest/gtest.h>

using namespace quill::tables;
using quill::dtz::WorkMode;

TEST(EditableCells, UsersSetFieldsAndPatchesAlsoStoredNames)
{
    TableSet tables;
    // Each VCS grid gets one row per record plus the caption row, so for weapons row 41 is the
    // last record and row 42 lies past the grid.
    for (const TableKind kind : kTableKinds)
        tables.grid(kind, Game::Vcs).setRowCount(static_cast<int>(tableLayout(kind, Game::Vcs).recordCount) + 1);
    const Grid& weapons = tables.grid(TableKind::Weapons, Game::Vcs);
    const Grid& particle = tables.grid(TableKind::Particle, Game::Vcs);
    const Grid& pedstats = tables.grid(TableKind::Pedstats, Game::Vcs);
    // byUser and byPatch are the expected answers of maySetCell for a user and for a patch:
    // captions are never settable, and a name in column 0 only by a patch and only where the
    // record stores it, as particles and pedstats do.
    const struct {
        const TableLayout& layout;
        const Grid& grid;
        CellPosition cell;
        bool byUser;
        bool byPatch;
    } cases[] = {
        {kWeaponsVcs, weapons, {1, 1}, true, true},
        {kWeaponsVcs, weapons, {28, 41}, true, true}, // the last cell, shown though never saved
        {kWeaponsVcs, weapons, {0, 1}, false, false}, // a caption from Settings.ini
        {kWeaponsVcs, weapons, {1, 0}, false, false}, // a column caption
        {kWeaponsVcs, weapons, {29, 1}, false, false},
        {kWeaponsVcs, weapons, {1, 42}, false, false},
        {kParticleVcs, particle, {0, 1}, false, true}, // the record's own name
        {kParticleVcs, particle, {0, 0}, false, false},
        {kPedstatsVcs, pedstats, {0, 42}, false, true},
        {kPedstatsVcs, pedstats, {7, 3}, true, true}, // btView: set in vain, but settable
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.layout.gridName) + " (" + std::to_string(c.cell.column) + ", " +
                     std::to_string(c.cell.row) + ")");
        EXPECT_EQ(maySetCell(c.layout, c.grid, c.cell), c.byUser);
        EXPECT_EQ(maySetCell(c.layout, c.grid, c.cell, CellSetter::Patch), c.byPatch);
    }
    // A patch may start at column 0 only where the name is stored, as for pedstats; a user starts
    // at column 1 either way.
    EXPECT_EQ(firstSettableColumn(kHandlingLcs, CellSetter::Patch), 1);
    EXPECT_EQ(firstSettableColumn(kPedstatsLcs, CellSetter::Patch), 0);
    EXPECT_EQ(firstSettableColumn(kPedstatsLcs, CellSetter::User), 1);
}

TEST(EditableCells, TheWriterTakesWhatItWouldStore)
{
    // Reads a synthesised VCS PSP image, so the cells hold the texts the reader makes.
    const std::vector<std::uint8_t> image = quill::testsupport::makeImage(WorkMode::VcsPsp);
    TableSet tables;
    readGameTables(tables, {image, WorkMode::VcsPsp, quill::settings::SettingsFile()});
    Grid& weapons = tables.grid(TableKind::Weapons, Game::Vcs);
    // Keeps the read text of row 2 before spoiling it, to check that the writer takes that text
    // back.
    const std::string read = weapons.text(3, 2);
    weapons.setText(3, 2, "bad");
    const Grid& pedstats = tables.grid(TableKind::Pedstats, Game::Vcs);
    const struct {
        const TableLayout& layout;
        const Grid& grid;
        CellPosition cell;
        std::string text;
        bool taken;
    } cases[] = {
        {kWeaponsVcs, weapons, {3, 1}, "1.5", true},
        {kWeaponsVcs, weapons, {3, 1}, "1,5", false},
        {kWeaponsVcs, weapons, {3, 2}, read, true}, // back to the read text, kept as read
        {kWeaponsVcs, weapons, {3, 41}, "1,5", true}, // a row never written back
        {kPedstatsVcs, pedstats, {7, 1}, "x", true},  // btView is stored as 5
        {kPedstatsVcs, pedstats, {0, 1}, "", true},   // a name takes any text
        {kPedstatsVcs, pedstats, {4, 1}, "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(writerTakes(c.layout, c.grid, c.cell, c.text), c.taken)
            << c.layout.gridName << " (" << c.cell.column << ", " << c.cell.row << ") " << c.text;
}
