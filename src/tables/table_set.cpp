// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/table_set.h"

#include "tables/column_captions.h"
#include "tables/layouts.h"

namespace quill::tables {
namespace {

// index() relies on this value being below 4, so that kind * 2 + 1 stays inside the eight grids.
std::size_t kindIndex(TableKind kind)
{
    return static_cast<std::size_t>(kind);
}

} // namespace

bool SaveSwitches::skips(TableKind kind) const
{
    switch (kind) {
    case TableKind::Handling: return dontSaveHandling;
    case TableKind::Weapons: return dontSaveWeapons;
    case TableKind::Particle: return dontSaveParticle;
    case TableKind::Pedstats: return dontSavePedstats;
    }
    // Reached only for a kind outside the enum; such a table is written.
    return false;
}

// A default SettingsFile leaves every caption at its default name.
TableSet::TableSet() : TableSet(settings::SettingsFile()) {}

TableSet::TableSet(const settings::SettingsFile& settings)
{
    // Each grid is first given its layout's column count, because setColumnCaptions writes into
    // row 0 of grids that already exist.
    for (const TableKind kind : kTableKinds)
        for (const Game game : {Game::Lcs, Game::Vcs})
            grids_[index(kind, game)] = Grid(tableLayout(kind, game).gridColumns());
    setColumnCaptions(settings);
}

std::size_t TableSet::index(TableKind kind, Game game)
{
    // There are two grids per kind, with LCS at the even index. For example, kind 2 with VCS gives
    // 2 * 2 + 1 = 5.
    return kindIndex(kind) * 2 + (game == Game::Lcs ? 0 : 1);
}

void TableSet::setColumnCaptions(const settings::SettingsFile& settings)
{
    for (const TableKind kind : kTableKinds)
        for (const Game game : {Game::Lcs, Game::Vcs})
            tables::setColumnCaptions(tableLayout(kind, game), settings, grid(kind, game));
}

void TableSet::clearRecords()
{
    for (Grid& g : grids_)
        g.clearRecords();
}

void readGameTables(TableSet& tables, const ReaderContext& context)
{
    // Only the four grids of the mode's game are read; the other game's grids keep their contents.
    const Game game = gameOf(context.mode);
    for (const TableKind kind : kTableKinds)
        readTable(tableLayout(kind, game), context, tables.grid(kind, game));
}

void writeGameTables(const TableSet& tables, WriterContext& context, const SaveSwitches& switches)
{
    const Game game = gameOf(context.mode);
    // A switched-off table is skipped without stopping the tables after it.
    for (const TableKind kind : kTableKinds)
        if (!switches.skips(kind))
            writeTable(tableLayout(kind, game), context, tables.grid(kind, game));
}

} // namespace quill::tables
