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
#include <nlohmann/json.hpp>

#include <algorithm>
#include <bit>
#include <cstdio>

using namespace quill::testsupport;
using quill::tables::TextRows;
using quill::dtz::WorkMode;
using quill::tables::TableKind;

namespace {

// Gives each test a TempDir holding an LCS PSP game.dtz and a Settings.ini. The settings name
// weapon 0 "Fist" and caption weapons field _f4 "Range, in m". Tests pass them with --settings
// where they need those names.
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

    // Prints a table with the fixture's settings and parses the JSON, so names and captions from
    // Settings.ini appear in the rows. A failed run is only reported, and parsing still goes ahead
    // on its output.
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
        quill::dtz::clearZeroRuns(image, WorkMode::LcsPsp);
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
    // Row 0 of the grid holds the bracketed column captions, and each following row is one record,
    // starting with its name.
    const std::string start =
              "[\n[\"[pedstat]\",\"[iNumber]\",\"[fFleeDistance]\",\"[fHeadingChangeRate]\",\"[btFear]\",\"[btTemper]\","
              "\"[btLawfullness]\",\"[btView]\",\"[fAttackStrength]\",\"[fDefendWeakness]\",\"[btStatFlags]\"],\n[\"PED0";
    EXPECT_EQ(run.out.substr(0, start.size()), start);
    const TextRows rows = quill::tables::parseJsonRows(run.out);
    // 43 rows are the caption row plus 42 pedstats records; grid row 5 is record 4, named
    // STAT_WOM.
    ASSERT_EQ(rows.size(), 43u);
    EXPECT_EQ(rows[5][0], "STAT_WOM");

    run = runCli({"table", game(), "particle"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("[\"P00_SMOKE\\u0000\\u0001\x7F\\u0000\\u0000\\u0000\\u0000\\u0000\\u0000\\u0000\\u0000\","),
              std::string::npos);

    const TextRows weapons = table("weapons");
    ASSERT_EQ(weapons.size(), 38u);
    // The weapons grid is 38 rows of 29 cells. Column 2 is _f4, captioned from Settings.ini.
    // Record 0 takes the name "Fist", while record 1, unnamed in the settings, shows its number
    // "1".
    ASSERT_EQ(weapons[0].size(), 29u);
    EXPECT_EQ(weapons[0][2], "[Range, in m]");
    EXPECT_EQ(weapons[1][0], "Fist");
    EXPECT_EQ(weapons[2][0], "1");
}

TEST_F(TableCommands, TablePrintsCsvForSpreadsheets)
{
    // The CSV must quote the caption that holds a comma, contain no zero byte, parse back to the
    // same rows as the JSON and end its last line with CRLF.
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
    // An unknown table, an unknown format and a missing table kind are usage errors with status 2.
    // A missing game file is status 1 with nothing on standard output.
    EXPECT_EQ(runCli({"table", game(), "vehicles"}).status, 2);
    EXPECT_EQ(runCli({"table", game(), "weapons", "--format", "xml"}).status, 2);
    EXPECT_EQ(runCli({"table", game()}).status, 2);
    const auto run = runCli({"table", path("missing.dtz"), "weapons"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.out.empty());
}

TEST_F(TableCommands, ApplyStoresTheEditedCellsAndIgnoresTheCaptions)
{
    // The edits to row 0 and column 0 are captions, which apply ignores: the expected image below
    // changes only the two data cells.
    TextRows weapons = table("weapons");
    // Grid row 4 is record 3, and column 2 is field _f4 at record offset 4. The text "1.2350" is
    // stored there as the float 1.235.
    weapons[4][2] = "1.2350"; // record 3, fRange
    weapons[0][2] = "[renamed]";
    weapons[4][0] = "renamed";
    TextRows pedstats = table("pedstats");
    // Pedstats grid row 1, column 1 is record 0 at record offset 0. "$FF" is stored there as the
    // 32-bit value 0xFF.
    pedstats[1][1] = "$FF";
    writeText("pedstats.txt", quill::tables::csvText(pedstats)); // no extension: CSV by its content
    writeText("weapons.grid", quill::tables::jsonRows(weapons)); // and JSON by its content

    // Several kind and file pairs go into one apply. With -o, game.dtz stays exactly as
    // makeGameDtz gave it.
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

// Tables printed as JSON or CSV and applied straight back without -o must leave game.dtz equal to
// a plain save, so the round trip through text loses nothing.
TEST_F(TableCommands, ApplyingWhatTablePrintedSavesAsSaveDoes)
{
    // Some char cells hold a zero byte, which CSV leaves out: their empty cells must keep it.
    const TextRows handling = table("handling");
    EXPECT_TRUE(std::any_of(handling.begin() + 1, handling.end(),
                            [](const auto& row) { return row[33] == std::string(1, '\0'); }));
    // Without -o, apply overwrites game.dtz, so the CSV pass starts from the game the JSON pass
    // saved; both must give savedImage.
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

// A cell that does not read as a number makes apply exit with status 1. The error names the table
// and game, the row, the column with its caption and the bad text, and nothing is written.
TEST_F(TableCommands, ABadCellIsReportedAndNothingIsWritten)
{
    TextRows weapons = table("weapons");
    weapons[2][1] = "abc";
    writeText("weapons.csv", quill::tables::csvText(weapons));
    const auto original = readFile(dir / "game.dtz");

    auto run = runCli({"apply", game(), "weapons", path("weapons.csv"), "--settings", settings()});
    EXPECT_EQ(run.status, 1);
    // The row is given as the grid row and its name cell, "1" for record 1. Column 1 keeps the
    // caption [_f0] because the settings only caption _f4.
    EXPECT_EQ(run.err, "Error, wrong data, need to be fixed\nweapons LCS, row 2 \"1\", column 1 \"[_f0]\": \"abc\"\n");
    EXPECT_EQ(readFile(dir / "game.dtz"), original);

    // Without settings the same cell is still refused; this run checks only that out.dtz is not
    // created.
    run = runCli({"apply", game(), "weapons", path("weapons.csv"), "-o", path("out.dtz")});
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "out.dtz"));
}

// A grid of the wrong row count, unreadable JSON or CSV, and a missing file each give status 1.
// The message is prefixed by the file's path, and no output is written. A missing file argument or
// an unknown kind is a usage error.
TEST_F(TableCommands, ApplyRefusesEditsOfTheWrongShapeOrForm)
{
    TextRows weapons = table("weapons");
    // Dropping the last row leaves 37 rows against the grid's 38.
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
    // Settings.ini is looked for in the program folder, which must be the folder where the
    // cli_tests executable lies.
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

namespace {

// Bytes as `fields` shows them: hex pairs.
std::string hexPairs(std::uint32_t value, std::size_t size)
{
    // Writes the low `size` bytes of `value`, lowest byte first, as upper-case hex pairs joined by
    // spaces. For example, 0x12345678 with size 2 gives "78 56".
    std::string text;
    for (std::size_t i = 0; i < size; ++i) {
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02X", static_cast<unsigned>((value >> (8 * i)) & 0xFF));
        text += (i ? " " : "") + std::string(pair);
    }
    return text;
}

std::vector<std::string> tabbed(const std::string& line)
{
    // Splits at every tab with no other processing: n tabs give n + 1 parts with empty ones kept,
    // and an empty line gives one empty part.
    std::vector<std::string> parts(1);
    for (const char c : line) {
        if (c == '\t')
            parts.emplace_back();
        else
            parts.back().push_back(c);
    }
    return parts;
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Text after the last '\n' is dropped, so "a\nb" gives only "a". Command output must end with
    // a newline for its last line to count.
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

// A known cell of each table in both games, with what the layouts say of its field.
struct FieldsCase {
    // `column` is the grid column and `row` the grid row, where 1 is record 0. `recordOffset` is
    // the field's offset in its record, and `size` is how many bytes the bytes cell shows.
    WorkMode mode;
    const char* table;
    int column;
    int row;
    const char* key;
    const char* field;
    const char* type;
    const char* form;
    std::uint32_t recordOffset;
    std::size_t size;
};

const FieldsCase kFieldsCases[] = {
    {WorkMode::LcsPs2, "handling", 56, 4, "_fD0", "_fD0", "uint32", "hex8", 0xD0, 4},
    {WorkMode::LcsPs2, "weapons", 2, 4, "_f4", "fRange", "float32", "float", 0x4, 4},
    {WorkMode::LcsPs2, "particle", 20, 2, "_f44", "iRotSpeed", "int32", "int", 0x44, 4},
    {WorkMode::LcsPs2, "pedstats", 10, 40, "_f30", "btStatFlags", "uint16", "word", 0x30, 2},
    {WorkMode::VcsPsp, "handling", 24, 53, "_f5C", "_f5C", "uint32", "uint", 0x5C, 4},
    {WorkMode::VcsPsp, "weapons", 3, 9, "_f8", "fRange", "float32", "float", 0x8, 4},
    {WorkMode::VcsPsp, "particle", 11, 90, "_f30", "bInitColourVar", "uint8", "byte", 0x30, 1},
    // A signed field shown in hex: the type is the record's, not the text form's.
    {WorkMode::VcsPsp, "particle", 35, 12, "_f7C", "_f7C", "int32", "hex", 0x7C, 4},
    {WorkMode::VcsPsp, "pedstats", 4, 7, "_f16", "btFear", "uint8", "byte", 0x16, 1},
    {WorkMode::VcsPs2, "pedstats", 2, 8, "_f4", "fFleeDistance", "float32", "float", 0x4, 4},
};

} // namespace

// For each case, fields --row prints one tab-separated line per grid column. The line at the
// case's column must hold the column, key, caption, field, type, form, record and image offsets,
// bytes and the cell text as table prints it.
TEST(FieldsCommand, TellsAKnownCellOfEveryTableInBothGames)
{
    TempDir dir;
    for (const FieldsCase& c : kFieldsCases) {
        const std::string name = std::string(quill::dtz::isLcs(c.mode) ? "lcs" : "vcs") +
                                 (quill::dtz::isPs2(c.mode) ? "-ps2.dtz" : "-psp.dtz");
        const std::string game = (dir / name).string();
        // One file per mode, named lcs or vcs and ps2 or psp, is made on first use and reused by
        // later cases of that mode.
        if (!std::filesystem::exists(game))
            writeFile(game, makeGameDtz(c.mode));
        SCOPED_TRACE(name + " " + c.table);
        const auto kind = *quill::tables::tableKindFromText(c.table);
        const auto gameOf = quill::tables::gameOf(c.mode);
        const auto record = static_cast<std::uint32_t>(c.row - 1);
        const auto grid = quill::tables::parseJsonRows(runCli({"table", game, c.table}).out);
        const std::string row = std::to_string(c.row);

        const auto run = runCli({"fields", game, c.table, "--row", row});
        ASSERT_EQ(run.status, 0) << run.err;
        const auto lines = linesOf(run.out);
        ASSERT_EQ(lines.size(), grid[0].size());
        char offsets[2][24];
        std::snprintf(offsets[0], sizeof offsets[0], "0x%X", c.recordOffset);
        // The image offset is the record's offset in the image plus the field's offset. Both are
        // printed as upper-case hex after 0x, for example 0x4 plus a record at 0x100 gives 0x104.
        std::snprintf(offsets[1], sizeof offsets[1], "0x%X", synthRecordOffset(kind, c.mode, record) + c.recordOffset);
        const std::vector<std::string> expected = {
            std::to_string(c.column), c.key, grid[0][static_cast<std::size_t>(c.column)], c.field, c.type, c.form,
            offsets[0], offsets[1], hexPairs(synthFieldValue(kind, gameOf, record, c.column), c.size),
            grid[static_cast<std::size_t>(c.row)][static_cast<std::size_t>(c.column)]};
        EXPECT_EQ(tabbed(lines[static_cast<std::size_t>(c.column)]), expected);

        // Without --row the line ends at the record offset; --json gives the same values by name.
        const auto plain = linesOf(runCli({"fields", game, c.table}).out);
        ASSERT_EQ(plain.size(), lines.size());
        // Without --row the line keeps only its first seven parts, up to the record offset.
        EXPECT_EQ(tabbed(plain[static_cast<std::size_t>(c.column)]),
                  std::vector<std::string>(expected.begin(), expected.begin() + 7));
        const auto json = nlohmann::json::parse(runCli({"fields", game, c.table, "--row", row, "--json"}).out);
        ASSERT_EQ(json.size(), lines.size());
        const auto& object = json[static_cast<std::size_t>(c.column)];
        const char* const names[] = {"key", "caption", "field", "type", "form", "recordOffset", "imageOffset",
                                     "bytes", "text"};
        // The JSON object carries the column as a number and the other nine parts as strings under
        // the names below, in the same order as `expected` after its first part.
        EXPECT_EQ(object["column"], c.column);
        for (std::size_t i = 0; i < std::size(names); ++i)
            EXPECT_EQ(object[names[i]], expected[i + 1]) << names[i];
    }
}

// Column 0 is the row caption. The particle name is a char[20] at record offset 4, shown in full
// with its escaped bytes. Weapons has no name field, so its field, type, offset and bytes cells
// are empty, and its text is the record number "1".
TEST(FieldsCommand, ColumnZeroShowsTheRecordsNameWithItsControlCharactersEscaped)
{
    TempDir dir;
    const std::string game = (dir / "game.dtz").string();
    writeFile(game, makeGameDtz(WorkMode::LcsPsp));
    const auto particle = linesOf(runCli({"fields", game, "particle", "--row", "1"}).out);
    ASSERT_FALSE(particle.empty());
    char offset[24];
    std::snprintf(offset, sizeof offset, "0x%X", synthRecordOffset(TableKind::Particle, WorkMode::LcsPsp, 0) + 4);
    EXPECT_EQ(particle[0], std::string("0\t\t[particle]\tName\tchar[20]\trow caption\t0x4\t") + offset +
                               "\t50 30 30 5F 53 4D 4F 4B 45 00 01 7F 00 00 00 00 00 00 00 00\t"
                               "P00_SMOKE\\u0000\\u0001\x7F\\u0000\\u0000\\u0000\\u0000\\u0000\\u0000\\u0000\\u0000");
    const auto weapons = linesOf(runCli({"fields", game, "weapons", "--row", "2"}).out);
    ASSERT_FALSE(weapons.empty());
    EXPECT_EQ(weapons[0], "0\t\t[weapon]\t\t\trow caption\t\t\t\t1");
}

TEST(FieldsCommand, ATableOrRowThatDoesNotExistIsRefused)
{
    TempDir dir;
    const std::string game = (dir / "game.dtz").string();
    writeFile(game, makeGameDtz(WorkMode::VcsPs2));
    // An unknown table or a row outside 1 to 41 gives status 1, with a message listing what is
    // valid. A non-numeric row is a usage error, status 2, followed by the usage line.
    const struct {
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        {{"fields", game, "cars"}, 1, "There is no table 'cars': handling, weapons, particle or pedstats.\n"},
        {{"fields", game, "weapons", "--row", "0"}, 1,
         "There is no row 0 in the weapons table of VCS: its rows are 1 to 41.\n"},
        {{"fields", game, "weapons", "--row", "42"}, 1,
         "There is no row 42 in the weapons table of VCS: its rows are 1 to 41.\n"},
        {{"fields", game, "weapons", "--row", "two"}, 2,
         "quillmore-cli fields: --row needs a grid row number (1 is the first record), not 'two'\n"
         "Usage: quillmore-cli fields GAME.DTZ KIND [--row R] [--json] [--settings Settings.ini]\n"},
        {{"fields", (dir / "missing.dtz").string(), "weapons"}, 1, ""},
    };
    for (const auto& c : cases) {
        const auto run = runCli(c.args);
        EXPECT_EQ(run.status, c.status) << c.args.back();
        if (!c.err.empty()) {
            EXPECT_EQ(run.err, c.err);
        }
        EXPECT_TRUE(run.out.empty());
    }
}

// --column takes a number or a key; "_F4" finds column 2, so case does not matter for keys. Usage
// errors give status 2 and impossible targets give 1, and only part of each message is matched.
TEST_F(TableCommands, ChangeTakesAColumnByNumberOrKeyAndRefusesWhatItCannotDo)
{
    const std::string out = path("out.dtz");
    auto run = runCli({"change", game(), "weapons", "--column", "_F4", "--rows", "2", "--set", "7.5", "-o", out,
                       "--settings", settings()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "1 cell changed\n");
    const auto changed = runCli({"table", out, "weapons", "--settings", settings()});
    // Grid row 2 is record 1, the row --rows 2 chose; the float 7.5 prints back as "7.5".
    EXPECT_EQ(quill::tables::parseJsonRows(changed.out)[2][2], "7.5");

    const struct {
        std::vector<std::string> arguments;
        int status;
        std::string err;
    } refusals[] = {
        {{"--column", "2", "--add", "1", "--set", "2"}, 2, "give one of --set, --add, --multiply and --percent"},
        {{"--column", "2"}, 2, "give one of --set, --add, --multiply and --percent"},
        {{"--add", "1"}, 2, "give the column with --column"},
        {{"--column", "2", "--add", "1,5"}, 2, "--add needs a number"},
        {{"--column", "2", "--rows", "5-3", "--add", "1"}, 2, "--rows needs A-B"},
        {{"--column", "0", "--add", "1"}, 1, "There is no column 0 to change in the weapons table of LCS"},
        {{"--column", "_f999", "--add", "1"}, 1, "There is no column _f999 to change"},
        {{"--column", "2", "--rows", "30-99", "--add", "1"}, 1, "There is no row 99 in the weapons table of LCS"},
    };
    for (const auto& refusal : refusals) {
        // Each refusal's options follow "change GAME weapons -o out", and column 0, the row
        // caption, cannot be changed.
        std::vector<std::string> arguments{"change", game(), "weapons", "-o", out};
        arguments.insert(arguments.end(), refusal.arguments.begin(), refusal.arguments.end());
        run = runCli(arguments);
        EXPECT_EQ(run.status, refusal.status) << refusal.err;
        EXPECT_NE(run.err.find(refusal.err), std::string::npos) << run.err;
    }
}
