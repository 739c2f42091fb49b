// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/settings_file.h"
#include "tables/grid_csv.h"
#include "tables/grid_json.h"

#include "support/cli_runner.h"
#include "support/synth.h"
#include "support/synth_tables.h"
#include "support/temp_dir.h"

#include "dtz/endian.h"
#include "dtz/work_mode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>

using namespace quill::testsupport;
using quill::tables::TextRows;
using quill::dtz::WorkMode;
using quill::tables::TableKind;

namespace {

class TableCommands : public ::testing::Test {
protected:
    TableCommands()
    {
        writeFile(dir / "game.dtz", makeGameDtz(WorkMode::LcsPsp));
        writeText("Settings.ini", "[weapons_lcs_id]\n0=Fist\n[weapons_lcs_definitions]\n_f4=Range, in m\n");
    }

    std::string game() const { return (dir / "game.dtz").string(); }
    std::string settings() const { return (dir / "Settings.ini").string(); }
    std::string path(const char* name) const { return (dir / name).string(); }

    void writeText(const char* name, const std::string& text) const
    {
        writeFile(dir / name, std::vector<std::uint8_t>(text.begin(), text.end()));
    }

    TextRows table(const char* kind)
    {
        const auto run = runCli({"table", game(), kind, "--settings", settings()});
        EXPECT_EQ(run.status, 0) << run.err;
        return quill::tables::parseJsonRows(run.out);
    }

    // The image a plain save of game.dtz gives.
    static std::vector<std::uint8_t> savedImage()
    {
        quill::dtz::ByteStream image(makeImage(WorkMode::LcsPsp));
        quill::dtz::ClearFixedRuns(image, WorkMode::LcsPsp);
        auto bytes = image.release();
        applyUneditedSave(bytes, WorkMode::LcsPsp);
        return bytes;
    }

    TempDir dir;
};

} // namespace

TEST_F(TableCommands, TablePrintsTheGridAsJson)
{
    auto run = runCli({"table", game(), "pedstats", "--settings", settings()});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string start =
              "[\n[\"[pedstat]\",\"[iNumber]\",\"[fFleeDistance]\",\"[fHeadingChangeRate]\",\"[btFear]\",\"[btTemper]\","
              "\"[btLawfullness]\",\"[btView]\",\"[fAttackStrength]\",\"[fDefendWeakness]\",\"[btStatFlags]\"],\n[\"PED0";
    EXPECT_EQ(run.out.substr(0, start.size()), start);
    const TextRows rows = quill::tables::parseJsonRows(run.out);
    ASSERT_EQ(rows.size(), 43u);
    EXPECT_EQ(rows[5][0], "STAT_WOM");

    run = runCli({"table", game(), "particle"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("[\"P00_SMOKE\\u0000\\u0001\x7F\\u0000\\u0000\\u0000\\u0000\\u0000\\u0000\\u0000\\u0000\","),
              std::string::npos);

    const TextRows weapons = table("weapons");
    ASSERT_EQ(weapons.size(), 38u);
    ASSERT_EQ(weapons[0].size(), 29u);
    EXPECT_EQ(weapons[0][2], "[Range, in m]");
    EXPECT_EQ(weapons[1][0], "Fist");
    EXPECT_EQ(weapons[2][0], "1");
}

TEST_F(TableCommands, TablePrintsCsvForSpreadsheets)
{
    const auto run = runCli({"table", game(), "weapons", "--settings", settings(), "--format", "csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, 30), "[weapon],[_f0],\"[Range, in m]\"");
    EXPECT_EQ(run.out.find('\0'), std::string::npos);
    const TextRows rows = quill::tables::parseCsv(run.out);
    EXPECT_EQ(rows, table("weapons"));
    EXPECT_EQ(run.out.substr(run.out.size() - 2), "\r\n");
}

TEST_F(TableCommands, TableRefusesWrongArguments)
{
    EXPECT_EQ(runCli({"table", game(), "vehicles"}).status, 2);
    EXPECT_EQ(runCli({"table", game(), "weapons", "--format", "xml"}).status, 2);
    EXPECT_EQ(runCli({"table", game()}).status, 2);
    const auto run = runCli({"table", path("missing.dtz"), "weapons"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.empty());
}

TEST_F(TableCommands, ApplyStoresTheEditedCellsAndIgnoresTheCaptions)
{
    TextRows weapons = table("weapons");
    weapons[4][2] = "1.2350"; // record 3, fRange
    weapons[0][2] = "[renamed]";
    weapons[4][0] = "renamed";
    TextRows pedstats = table("pedstats");
    pedstats[1][1] = "$FF";
    writeText("pedstats.txt", quill::tables::csvText(pedstats)); // no extension: CSV by its content
    writeText("weapons.grid", quill::tables::jsonRows(weapons)); // and JSON by its content

    const auto run = runCli({"apply", game(), "weapons", path("weapons.grid"), "pedstats", path("pedstats.txt"), "-o",
                             path("out.dtz"), "--settings", settings()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out.empty());
    auto expected = savedImage();
    quill::dtz::writeU32(expected, synthRecordOffset(TableKind::Weapons, WorkMode::LcsPsp, 3) + 4, std::bit_cast<std::uint32_t>(1.235f));
    quill::dtz::writeU32(expected, synthRecordOffset(TableKind::Pedstats, WorkMode::LcsPsp, 0), 0xFF);
    EXPECT_EQ(zlibUncompress(readFile(dir / "out.dtz")), expected);
    EXPECT_EQ(readFile(dir / "game.dtz"), makeGameDtz(WorkMode::LcsPsp));
}

TEST_F(TableCommands, ApplyingWhatTablePrintedSavesAsSaveDoes)
{
    // Some char cells hold a zero byte, which CSV leaves out: their empty cells must keep it.
    const TextRows handling = table("handling");
    EXPECT_TRUE(std::any_of(handling.begin() + 1, handling.end(),
                            [](const auto& row) { return row[33] == std::string(1, '\0'); }));
    for (const std::string format : {"json", "csv"}) {
        std::vector<std::string> args = {"apply", game()};
        for (const std::string kind : {"handling", "weapons", "particle", "pedstats"}) {
            const auto run = runCli({"table", game(), kind, "--format", format});
            const std::string file = kind + "." + format;
            writeText(file.c_str(), run.out);
            args.insert(args.end(), {kind, path(file.c_str())});
        }
        const auto run = runCli(args);
        ASSERT_EQ(run.status, 0) << format << ": " << run.err;
        EXPECT_EQ(zlibUncompress(readFile(dir / "game.dtz")), savedImage()) << format;
    }
}

TEST_F(TableCommands, SaveRunsTheTableWriters)
{
    const auto run = runCli({"save", game(), "-o", path("out.dtz")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(zlibUncompress(readFile(dir / "out.dtz")), savedImage());
}

TEST_F(TableCommands, ABadCellIsReportedAndNothingIsWritten)
{
    TextRows weapons = table("weapons");
    weapons[2][1] = "abc";
    writeText("weapons.csv", quill::tables::csvText(weapons));
    const auto original = readFile(dir / "game.dtz");

    auto run = runCli({"apply", game(), "weapons", path("weapons.csv"), "--settings", settings()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Error, wrong data, need to be fixed\nweapons LCS, row 2 \"1\", column 1 \"[_f0]\": \"abc\"\n");
    EXPECT_EQ(readFile(dir / "game.dtz"), original);

    run = runCli({"apply", game(), "weapons", path("weapons.csv"), "-o", path("out.dtz")});
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "out.dtz"));
}

TEST_F(TableCommands, ApplyRefusesEditsOfTheWrongShapeOrForm)
{
    TextRows weapons = table("weapons");
    weapons.pop_back();
    writeText("short.json", quill::tables::jsonRows(weapons));
    writeText("broken.json", "[[\"a\"");
    writeText("broken.csv", "\"a");
    const struct {
        const char* file;
        std::string message;
    } cases[] = {
        {"short.json", path("short.json") + ": the edits have 37 rows; the grid has 38 rows of 29 cells\n"},
        {"broken.json", path("broken.json") + ": JSON, line 1, column 6: unexpected end of input; expected ']'\n"},
        {"broken.csv", path("broken.csv") + ": CSV, line 1: a quoted cell is not closed\n"},
        {"missing.csv", path("missing.csv") + ": cannot read the edits file\n"},
    };
    for (const auto& c : cases) {
        const auto run = runCli({"apply", game(), "weapons", path(c.file), "-o", path("out.dtz")});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, c.message);
        EXPECT_FALSE(std::filesystem::exists(dir / "out.dtz"));
    }
    EXPECT_EQ(runCli({"apply", game(), "weapons"}).status, 2);
    EXPECT_EQ(runCli({"apply", game(), "weapons", path("short.json"), "pedstats"}).status, 2);
    EXPECT_EQ(runCli({"apply", game(), "cars", path("short.json")}).status, 2);
}

TEST(ProgramFolder, SettingsLieBesideTheExecutable)
{
    EXPECT_EQ(quill::settings::defaultSettingsPath().filename(), "Settings.ini");
    EXPECT_TRUE(std::filesystem::exists(quill::settings::programFolder() / "cli_tests"));
}

TEST_F(TableCommands, ABadCellIsToldAsSaveWouldTellIt)
{
    // Save writes handling, weapons, particle, pedstats in this order and stops at the first bad cell.
    TextRows pedstats = table("pedstats");
    pedstats[2][2] = "fast";
    writeText("pedstats.json", quill::tables::jsonRows(pedstats));
    TextRows weapons = table("weapons");
    weapons[3][2] = "far";
    weapons[5][1] = "first?";
    writeText("weapons.json", quill::tables::jsonRows(weapons));
    const auto original = readFile(dir / "game.dtz");

    const auto run = runCli({"apply", game(), "pedstats", path("pedstats.json"), "weapons", path("weapons.json"),
                             "--settings", settings()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Error, wrong data, need to be fixed\nweapons LCS, row 3 \"2\", column 2 \"[Range, in m]\": \"far\"\n");
    EXPECT_EQ(readFile(dir / "game.dtz"), original);
}
