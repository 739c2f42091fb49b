// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tables/grid.h"
#include "settings/settings_file.h"
#include "tables/table_io.h"
#include "tables/table_layout.h"

#include <array>

namespace quill::tables {

// The "Dont save ..." switches: a ticked one makes Save skip that table's writer.
struct SaveSwitches {
    bool dontSaveHandling = false;
    bool dontSaveWeapons = false;
    bool dontSaveParticle = false;
    bool dontSavePedstats = false;

    bool skips(TableKind kind) const;
};

// The eight grids, GridHandlingLCS to GridPedstatsVCS, with their column captions.
class TableSet {
public:
    // Column captions with every name at its default.
    TableSet();
    explicit TableSet(const settings::SettingsFile& settings);

    // Sets row 0 of every grid, in the order handling, weapons, particle, pedstats, LCS before VCS.
    void setColumnCaptions(const settings::SettingsFile& settings);
    // Every grid back to its caption row and one empty row; row 0 stays.
    void clearRecords();

    Grid& grid(TableKind kind, Game game) { return grids_[index(kind, game)]; }
    const Grid& grid(TableKind kind, Game game) const { return grids_[index(kind, game)]; }

private:
    static std::size_t index(TableKind kind, Game game);

    std::array<Grid, 8> grids_;
};

// Runs the four readers of the mode's game, handling, weapons, particle, pedstats.
void readGameTables(TableSet& tables, const ReaderContext& context);

// Runs the four writers of the mode's game in the same order, leaving out the
// switched-off ones; allWritten is not looked at between them.
void writeGameTables(const TableSet& tables, WriterContext& context, const SaveSwitches& switches);

} // namespace quill::tables
