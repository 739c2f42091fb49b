// SPDX-License-Identifier: GPL-3.0-or-later
// Mod patches through the command line: diff two files, patch a third.
#include "support/cli_runner.h"
#include "support/synth.h"
#include "support/temp_dir.h"

#include "document/document.h"
#include "dtz/work_mode.h"
#include "tables/table_layout.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace quill::testsupport;
using quill::dtz::WorkMode;

namespace {

namespace fs = std::filesystem;

// original.dtz and edited.dtz as a modder makes them: a weapons and a handling cell typed
// in the editor, a hud texture and a fonts texture (packed) imported from TM2
// files changed by hand.
struct EditedFiles {
    // dir is declared first, so it exists when original and edited form their paths from it.
    TempDir dir;
    std::string original = (dir / "original.dtz").string();
    std::string edited = (dir / "edited.dtz").string();

    // edited starts as a copy of original. Two cells and two texture levels are then changed,
    // which is the count the diff in patch() expects.
    explicit EditedFiles(WorkMode mode)
    {
        writeFile(original, makeGameDtz(mode));
        fs::copy_file(original, edited);
        typeCells();
        changeTexture("hud", "radar_disc", "1");
        changeTexture("fonts", "font1", "0");
    }

    void typeCells()
    {
        quill::document::Document document;
        ASSERT_TRUE(document.open(edited).ok());
        // Values another row of the column holds, so the column surely takes them.
        const struct {
            quill::tables::TableKind kind;
            int column, fromRow, toRow;
        } copies[] = {{quill::tables::TableKind::Weapons, 4, 1, 3}, {quill::tables::TableKind::Handling, 2, 2, 1}};
        for (const auto& copy : copies) {
            quill::tables::Grid& grid = document.grid(copy.kind);
            // The two cells must differ, or the copy would change nothing and the diff would find
            // one cell fewer.
            ASSERT_NE(grid.text(copy.column, copy.fromRow), grid.text(copy.column, copy.toRow));
            grid.setText(copy.column, copy.toRow, grid.text(copy.column, copy.fromRow));
        }
        // save writes into edited.dtz itself, not into a copy.
        ASSERT_TRUE(document.save().fileWritten);
    }

    void changeTexture(const std::string& dictionary, const std::string& texture, const std::string& level)
    {
        // One TM2 path is reused for each texture, since each export overwrites it before its
        // import.
        const auto tm2 = (dir / "level.tm2").string();
        ASSERT_EQ(runCli({"export", edited, "--dict", dictionary, "--texture", texture, "--level", level, tm2}).status, 0);
        auto bytes = readFile(tm2);
        // XOR with 0x05 changes each of the 16 bytes from offset 64, so the imported level differs
        // from what was exported.
        for (std::size_t i = 64; i < 64 + 16; ++i)
            bytes[i] ^= 0x05;
        writeFile(tm2, bytes);
        const auto run = runCli({"import", edited, "--dict", dictionary, "--texture", texture, "--level", level, tm2});
        ASSERT_EQ(run.status, 0) << run.err;
    }

    std::string patch() const
    {
        const auto patch = (dir / "mod.json").string();
        const auto run = runCli({"diff", original, edited, "-o", patch});
        EXPECT_EQ(run.status, 0) << run.err;
        // diff with -o reports only a count and the path on standard output. The JSON goes to the
        // file.
        EXPECT_EQ(run.out, "2 cell(s) and 2 texture level(s) written to " + patch + "\n");
        return patch;
    }
};

} // namespace

TEST(CliPatch, DiffOfAFileWithItselfIsEmpty)
{
    TempDir dir;
    writeFile(dir / "game.dtz", makeGameDtz(WorkMode::VcsPsp));
    const auto game = (dir / "game.dtz").string();
    const auto run = runCli({"diff", game, game});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("\"workMode\": \"Work Mode: VCS PSP\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"cells\": []"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"textures\": []"), std::string::npos) << run.out;
    EXPECT_TRUE(run.err.empty());
}

TEST(CliPatch, DiffThenPatchGivesTheEditedFile)
{
    for (WorkMode mode : {WorkMode::LcsPs2, WorkMode::VcsPsp}) {
        SCOPED_TRACE(std::string(quill::dtz::workModeText(mode)));
        const EditedFiles files(mode);
        const auto patch = files.patch();

        // The JSON on standard output is the file -o writes.
        const auto shown = runCli({"diff", files.original, files.edited});
        ASSERT_EQ(shown.status, 0) << shown.err;
        const auto written = readFile(patch);
        // Without -o, diff prints exactly the JSON that -o writes.
        EXPECT_EQ(shown.out, std::string(written.begin(), written.end()));

        // Into a copy, and in place into another copy of the original.
        const auto out = (files.dir / "out.dtz").string();
        auto run = runCli({"patch", files.original, patch, "-o", out});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, "2 cells set, 2 texture levels imported (hud 1, fonts 1).\n");
        // The uncompressed content is compared first, then the packed bytes, so the patched file
        // must match edited.dtz in both its content and its packing.
        EXPECT_EQ(zlibUncompress(readFile(out)), zlibUncompress(readFile(files.edited)));
        EXPECT_EQ(readFile(out), readFile(files.edited));

        const auto copy = files.dir / "copy.dtz";
        fs::copy_file(files.original, copy);
        // The patch applied in place, without -o, is checked on its uncompressed content only.
        run = runCli({"patch", copy.string(), patch});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(zlibUncompress(readFile(copy)), zlibUncompress(readFile(files.edited)));
    }
}

TEST(CliPatch, APatchForAnotherModeIsRefusedEvenWhenForced)
{
    const EditedFiles files(WorkMode::LcsPs2);
    const auto patch = files.patch();
    writeFile(files.dir / "vcs.dtz", makeGameDtz(WorkMode::VcsPs2));
    const auto vcs = (files.dir / "vcs.dtz").string();
    const auto before = readFile(vcs);
    const auto out = (files.dir / "out.dtz").string();
    // --force does not override a patch made for another mode. In both runs nothing is written and
    // no -o file appears.
    for (const bool force : {false, true}) {
        std::vector<std::string> args{"patch", vcs, patch, "-o", out};
        if (force)
            args.push_back("--force");
        const auto run = runCli(args);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "The patch was not applied; nothing changed:\n"
                           "The patch is for LCS PS2 files; this file is VCS PS2.\n");
        EXPECT_TRUE(run.out.empty());
        EXPECT_EQ(readFile(vcs), before);
        EXPECT_FALSE(fs::exists(out));
    }
}

TEST(CliPatch, AStalePatchIsRefusedUnlessForced)
{
    const EditedFiles files(WorkMode::LcsPsp);
    const auto patch = files.patch();
    // The edited file no longer holds what the patch replaces.
    const auto stale = files.edited;
    // The edited file already holds the patch's new values, so the old values the patch expects no
    // longer match.
    const auto before = readFile(stale);
    const auto out = (files.dir / "out.dtz").string();

    auto run = runCli({"patch", stale, patch, "-o", out});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("; the patch expects \""), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());
    run = runCli({"patch", stale, patch});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(readFile(stale), before);
    EXPECT_FALSE(fs::exists(out));

    // With --force the patch is applied into the copy and reported with a "forced: " prefix on
    // standard error. The stale file itself is left unchanged.
    run = runCli({"patch", stale, patch, "-o", out, "--force"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "2 cells set, 2 texture levels imported (hud 1, fonts 1).\n");
    EXPECT_EQ(run.err.substr(0, 8), "forced: ");
    EXPECT_EQ(readFile(stale), before);
    EXPECT_TRUE(fs::exists(out));
}

TEST(CliPatch, UnreadablePatchesAndWrongUsage)
{
    TempDir dir;
    writeFile(dir / "game.dtz", makeGameDtz(WorkMode::LcsPs2));
    const auto game = (dir / "game.dtz").string();
    const auto before = readFile(game);
    // Two bytes that start JSON but never finish it.
    writeFile(dir / "bad.json", std::vector<std::uint8_t>{'{', '"'});
    const struct {
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {{"patch", game, (dir / "bad.json").string()}, 1},
        {{"patch", game, (dir / "missing.json").string()}, 1},
        {{"patch", game}, 2},
        {{"patch", game, (dir / "bad.json").string(), "--frobnicate"}, 2},
        {{"diff", game}, 2},
        {{"diff", game, (dir / "missing.dtz").string()}, 1},
    };
    // Unreadable or missing files fail with status 1, while missing or unknown arguments are usage
    // errors with status 2. Every case prints only to standard error.
    for (const auto& c : cases) {
        const auto run = runCli(c.args);
        EXPECT_EQ(run.status, c.status) << run.err;
        EXPECT_FALSE(run.err.empty());
        EXPECT_TRUE(run.out.empty());
    }
    // None of the cases changed game.dtz.
    EXPECT_EQ(readFile(game), before);
}
