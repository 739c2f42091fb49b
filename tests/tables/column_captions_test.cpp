// SPDX-License-Identifier: GPL-3.0-or-later
#include "tables/table_set.h"

#include "support/synth.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

using namespace quill::tables;
using namespace quill::testsupport;

namespace {

// Collects the texts of row 0 from the corner cell to the last column.
std::vector<std::string> captionRow(const Grid& grid)
{
    std::vector<std::string> row;
    for (int column = 0; column < grid.columnCount(); ++column)
        row.push_back(grid.text(column, 0));
    return row;
}

// Pedstats captions show field names rather than keys, and no Settings.ini section changes them in
// either game.
const std::vector<std::string> kPedstatsCaptions = {
    "[pedstat]",  "[iNumber]",       "[fFleeDistance]",   "[fHeadingChangeRate]", "[btFear]",    "[btTemper]",
    "[btLawfullness]", "[btView]", "[fAttackStrength]", "[fDefendWeakness]",    "[btStatFlags]",
};

// The grids with their captions read from a Settings.ini holding `ini`.
TableSet tablesWithSettings(const TempDir& dir, const std::string& ini)
{
    // Writes the text as Settings.ini in the temporary folder, from which the TableSet constructor
    // takes its column names.
    writeFile(dir / "Settings.ini", std::vector<std::uint8_t>(ini.begin(), ini.end()));
    return TableSet{quill::settings::SettingsFile(dir / "Settings.ini")};
}

} // namespace

TEST(ColumnCaptions, WithoutSettingsEachColumnShowsItsKey)
{
    // A TableSet built without settings captions each column with its key in brackets, "_f" and
    // the field's offset in the record in hex, and its corner with the record kind's name.
    const TableSet tables;
    EXPECT_EQ(captionRow(tables.grid(TableKind::Particle, Game::Lcs)),
              (std::vector<std::string>{
                  "[particle]", "[_f0]",  "[_f18]", "[_f1C]", "[_f20]", "[_f24]", "[_f26]", "[_f28]", "[_f2A]",
                  "[_f2C]",     "[_f30]", "[_f34]", "[_f36]", "[_f38]", "[_f3A]", "[_f3C]", "[_f3E]", "[_f40]",
                  "[_f41]",     "[_f42]", "[_f44]", "[_f48]", "[_f4C]", "[_f50]", "[_f54]", "[_f58]", "[_f5C]",
                  "[_f60]",     "[_f64]", "[_f68]", "[_f6C]", "[_f70]", "[_f71]", "[_f72]", "[_f74]", "[_f75]",
                  "[_f76]",     "[_f77]", "[_f78]", "[_f7C]", "[_f80]", "[_f84]", "[_f88]", "[_f8C]", "[_f90]"}));
    const auto vcsParticle = captionRow(tables.grid(TableKind::Particle, Game::Vcs));
    // VCS particle records have 36 fields, so with the corner its grid has 37 columns.
    EXPECT_EQ(vcsParticle.size(), 37u);
    EXPECT_EQ(vcsParticle[10], "[_f2E]");
    EXPECT_EQ(vcsParticle[36], "[_f80]");
    const auto handling = captionRow(tables.grid(TableKind::Handling, Game::Lcs));
    EXPECT_EQ(handling[0], "[vehicle]");
    EXPECT_EQ(handling[34], "[_f81]");
    EXPECT_EQ(handling[37], "[_f84]");
    EXPECT_EQ(handling[60], "[_fDD]");
    EXPECT_EQ(captionRow(tables.grid(TableKind::Handling, Game::Vcs))[56], "[_fDC]");
    EXPECT_EQ(captionRow(tables.grid(TableKind::Weapons, Game::Vcs))[0], "[weapon]");
    EXPECT_EQ(captionRow(tables.grid(TableKind::Weapons, Game::Lcs))[28], "[_f6C]");
    EXPECT_EQ(captionRow(tables.grid(TableKind::Pedstats, Game::Lcs)), kPedstatsCaptions);
}

TEST(ColumnCaptions, SettingsNameTheColumnsButNotThePedstats)
{
    TempDir dir;
    // Section and key names match regardless of letter case: _F0 names handling column 1 and _f1c
    // particle column 3. An empty value leaves empty brackets, a key with no field in its section
    // names nothing, and the pedstats section is not read.
    const TableSet tables = tablesWithSettings(dir, "[handling_lcs_definitions]\n_fDD=Flags\n_F0=fMass\n"
                                                    "[PARTICLE_LCS_DEFINITIONS]\n_f18=fCreateRange\n_f4=Name\n"
                                                    "_f1c=\n[pedstats_lcs_definitions]\n_f0=Number\n");
    const auto handling = captionRow(tables.grid(TableKind::Handling, Game::Lcs));
    EXPECT_EQ(handling[60], "[Flags]");
    EXPECT_EQ(handling[1], "[fMass]");
    EXPECT_EQ(handling[2], "[_f4]");
    // A section names only its own game's columns, so VCS handling keeps its key.
    EXPECT_EQ(captionRow(tables.grid(TableKind::Handling, Game::Vcs))[1], "[_f0]");
    const auto particle = captionRow(tables.grid(TableKind::Particle, Game::Lcs));
    EXPECT_EQ(particle[1], "[_f0]");
    EXPECT_EQ(particle[2], "[fCreateRange]");
    // The empty value for _f1c gives empty brackets rather than falling back to the key.
    EXPECT_EQ(particle[3], "[]");
    // There is no particle field _f4, so its name appears in no particle caption.
    EXPECT_EQ(std::count(particle.begin(), particle.end(), "[Name]"), 0);
    EXPECT_EQ(captionRow(tables.grid(TableKind::Pedstats, Game::Lcs)), kPedstatsCaptions);
    EXPECT_EQ(captionRow(tables.grid(TableKind::Pedstats, Game::Vcs)), kPedstatsCaptions);
}

TEST(ColumnCaptions, StayWhenTablesAreReadAndCleared)
{
    TableSet tables;
    const auto before = captionRow(tables.grid(TableKind::Weapons, Game::Lcs));
    // Reading a synthesised LCS PS2 image fills the records but leaves row 0; row counts include
    // the caption row, so LCS weapons has 37 records, while VCS weapons, not in this image, keeps
    // the two rows of an empty grid.
    quill::dtz::ByteStream image(makeImage(quill::dtz::WorkMode::LcsPs2));
    readGameTables(tables, {image.bytes(), quill::dtz::WorkMode::LcsPs2, quill::settings::SettingsFile()});
    EXPECT_EQ(captionRow(tables.grid(TableKind::Weapons, Game::Lcs)), before);
    EXPECT_EQ(tables.grid(TableKind::Weapons, Game::Lcs).rowCount(), 38);
    EXPECT_EQ(tables.grid(TableKind::Weapons, Game::Vcs).rowCount(), 2);

    // clearRecords shrinks each grid back to the caption row and one empty record row, keeping the
    // captions.
    tables.clearRecords();
    const Grid& weapons = tables.grid(TableKind::Weapons, Game::Lcs);
    EXPECT_EQ(weapons.rowCount(), 2);
    EXPECT_EQ(weapons.text(0, 1), "");
    EXPECT_EQ(weapons.text(2, 1), "");
    EXPECT_EQ(captionRow(weapons), before);
}

TEST(ColumnCaptions, EachGridHasItsCornerAndReadsOnlyItsOwnSection)
{
    TempDir dir;
    // Every kind in both games gets its own section with a distinct value for its column 2 key, so
    // a grid reading another section's name would fail; pedstats ignore settings and show the
    // field name.
    const TableSet tables = tablesWithSettings(dir, "[handling_lcs_definitions]\n_f4=hl\n"
                                                    "[handling_vcs_definitions]\n_f4=hv\n"
                                                    "[weapons_lcs_definitions]\n_f4=wl\n"
                                                    "[weapons_vcs_definitions]\n_f4=wv\n"
                                                    "[particle_lcs_definitions]\n_f18=pl\n"
                                                    "[particle_vcs_definitions]\n_f18=pv\n");
    const struct {
        TableKind kind;
        Game game;
        const char* corner;
        const char* column2;
    } cases[] = {
        {TableKind::Handling, Game::Lcs, "[vehicle]", "[hl]"},
        {TableKind::Handling, Game::Vcs, "[vehicle]", "[hv]"},
        {TableKind::Weapons, Game::Lcs, "[weapon]", "[wl]"},
        {TableKind::Weapons, Game::Vcs, "[weapon]", "[wv]"},
        {TableKind::Particle, Game::Lcs, "[particle]", "[pl]"},
        {TableKind::Particle, Game::Vcs, "[particle]", "[pv]"},
        {TableKind::Pedstats, Game::Lcs, "[pedstat]", "[fFleeDistance]"},
        {TableKind::Pedstats, Game::Vcs, "[pedstat]", "[fFleeDistance]"},
    };
    for (const auto& c : cases) {
        const auto row = captionRow(tables.grid(c.kind, c.game));
        // The trace names the grid by its corner and game, so a failing case can be told apart.
        SCOPED_TRACE(row[0] + " " + std::string(gameText(c.game)));
        EXPECT_EQ(row[0], c.corner);
        EXPECT_EQ(row[2], c.column2);
    }
}
