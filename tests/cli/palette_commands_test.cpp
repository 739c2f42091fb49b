// SPDX-License-Identifier: GPL-3.0-or-later
// quillmore-cli palette: printed, written as a palette file and set back.
#include "support/cli_runner.h"
#include "support/synth.h"
#include "support/temp_dir.h"

#include "dtz/work_mode.h"

#include <gtest/gtest.h>

using namespace quill::testsupport;
using quill::dtz::WorkMode;

namespace {

// Writes a synthetic game of the given mode as game.dtz in dir and returns its path for the
// command line.
std::string gameFile(const TempDir& dir, WorkMode mode)
{
    writeFile(dir / "game.dtz", makeGameDtz(mode));
    return (dir / "game.dtz").string();
}

std::string text(const std::vector<std::uint8_t>& bytes)
{
    return {bytes.begin(), bytes.end()};
}

} // namespace

TEST(CliPalette, PrintsTheEntriesAsTextAndJson)
{
    TempDir dir;
    const auto game = gameFile(dir, WorkMode::VcsPs2);
    // The text form prints one line per entry, index first and then a tab, which gives 16 lines
    // for bar_outline.
    auto run = runCli({"palette", game, "--dict", "hud", "--texture", "bar_outline"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 16);
    EXPECT_EQ(run.out.substr(0, 2), "0\t");

    // --index picks a texture by its position in the dictionary. Index 1 in fonts is named font3
    // in the JSON.
    run = runCli({"palette", game, "--dict", "fonts", "--index", "1", "--json"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, 62), "{\"dictionary\":\"fonts\",\"texture\":\"font3\",\"entries\":[{\"index\":0,");
    // A 256-entry palette runs up to index 255, with each colour given as a # string.
    EXPECT_NE(run.out.find("{\"index\":255,\"colour\":\"#"), std::string::npos);
}

TEST(CliPalette, AGplWrittenOutAndSetBackGivesAByteIdenticalFile)
{
    const struct {
        WorkMode mode;
        const char* dictionary;
        const char* texture;
        const char* file;
    } cases[] = {
        {WorkMode::LcsPs2, "hud", "radar_disc", "p.gpl"},  {WorkMode::VcsPs2, "fonts", "font3", "p.gpl"},
        {WorkMode::LcsPsp, "hud", "bar_outline", "p.gpl"}, {WorkMode::VcsPsp, "menu", "mainsc1", "p.png"},
        {WorkMode::LcsPs2, "generic", "plate", "p.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.texture);
        TempDir dir;
        const auto game = gameFile(dir, c.mode);
        const auto palette = (dir / c.file).string();
        auto run = runCli({"palette", game, "--dict", c.dictionary, "--texture", c.texture, "-o", palette});
        ASSERT_EQ(run.status, 0) << run.err;
        // The reference is a plain save copy, since setting a palette with -o writes the whole
        // file the same way.
        ASSERT_EQ(runCli({"save", game, "-o", (dir / "saved.dtz").string()}).status, 0);
        run = runCli({"palette", game, "--dict", c.dictionary, "--texture", c.texture, "--set", palette, "-o",
                      (dir / "set.dtz").string()});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, std::string(c.dictionary) + " \"" + c.texture + "\": palette set from " + c.file + "\n");
        EXPECT_EQ(readFile(dir / "set.dtz"), readFile(dir / "saved.dtz"));
    }
}

TEST(CliPalette, AnEditedEntryIsSetAndAWrongCountIsRefusedWithNothingWritten)
{
    TempDir dir;
    const auto game = gameFile(dir, WorkMode::LcsPs2);
    const auto gpl = (dir / "p.gpl").string();
    ASSERT_EQ(runCli({"palette", game, "--dict", "hud", "--texture", "bar_outline", "-o", gpl}).status, 0);
    std::string edited = text(readFile(dir / "p.gpl"));
    // Each GPL entry line ends in a tab and "Index N". The text before that tab on entry 3's line
    // is replaced with four new values.
    const auto first = edited.find("\tIndex 3\n");
    // rfind searches back from the match to the newline before it, and + 1 steps onto the first
    // character of entry 3's line.
    const auto lineStart = edited.rfind('\n', first) + 1;
    edited.replace(lineStart, first - lineStart, " 12  34  56 128");
    writeFile(dir / "p.gpl", std::vector<std::uint8_t>(edited.begin(), edited.end()));
    auto run = runCli({"palette", game, "--dict", "hud", "--texture", "bar_outline", "--set", gpl, "--no-backup"});
    ASSERT_EQ(run.status, 0) << run.err;
    run = runCli({"palette", game, "--dict", "hud", "--texture", "bar_outline"});
    // The text form prints the edited entry as its index and four values, separated by tabs.
    EXPECT_NE(run.out.find("\n3\t12\t34\t56\t128\n"), std::string::npos) << run.out;

    // A 16-entry palette into a 256-entry texture.
    const auto before = readFile(dir / "game.dtz");
    run = runCli({"palette", game, "--dict", "hud", "--texture", "radar_disc", "--set", gpl, "--no-backup"});
    EXPECT_EQ(run.status, 1);
    // The palette's entry count must match the texture's, so 16 into 256 is refused and game.dtz
    // keeps its bytes.
    EXPECT_EQ(run.err, "p.gpl: The palette has 16 entries; the texture's has 256.\n");
    EXPECT_EQ(readFile(dir / "game.dtz"), before);

    // Both runs are refused with status 2, the status these tests give wrong usage.
    EXPECT_EQ(runCli({"palette", game, "--dict", "hud", "--texture", "radar_disc", "-o", "x.act"}).status, 2);
    EXPECT_EQ(runCli({"palette", game, "--dict", "hud", "--json"}).status, 2);
}
