// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/cli_runner.h"
#include "support/synth.h"
#include "support/temp_dir.h"

#include "dtz/work_mode.h"

#include <gtest/gtest.h>

using namespace quill::testsupport;
using quill::dtz::WorkMode;

TEST(CliInfo, PrintsTheStatusTexts)
{
    TempDir dir;
    const auto file = makeGameDtz(WorkMode::VcsPs2);
    // The long name shows that the status text cuts a name to its first 19 characters followed by
    // "...". The JSON keeps the same cut name.
    const auto path = (dir / "a-rather-long-file-name-for-the-game.dtz").string();
    writeFile(path, file);
    // The unpacked size is the length of the image makeImage builds. The packed size is the length
    // of the zlib file on disk.
    const std::string unpacked = std::to_string(makeImage(WorkMode::VcsPs2).size());
    const std::string packed = std::to_string(file.size());

    auto run = runCli({"info", path});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Work Mode: VCS PS2\nUnpacked size: " + unpacked + "\nPacked size: " + packed +
                           "\n   a-rather-long-file-...\n");

    run = runCli({"info", path, "--json"});
    EXPECT_EQ(run.status, 0);
    // The JSON carries the same texts as the plain output, with the sizes as plain numbers.
    EXPECT_EQ(run.out, "{\"workMode\":\"Work Mode: VCS PS2\",\"unpackedSize\":" + unpacked + ",\"packedSize\":" +
                           packed + ",\"fileName\":\"a-rather-long-file-...\"}\n");
}

TEST(CliInfo, FailuresGoToStandardErrorWithStatus1)
{
    TempDir dir;
    writeFile(dir / "bad.dtz", std::vector<std::uint8_t>{1, 2, 3});
    // A file built with WorkMode::None is refused as an unknown version.
    writeFile(dir / "unknown.dtz", makeGameDtz(WorkMode::None));
    const struct {
        std::string path;
        const char* message;
    } cases[] = {
        {(dir / "bad.dtz").string(), "Compression error\n"},
        {(dir / "unknown.dtz").string(), "Unknown version\n"},
        {(dir / "missing.dtz").string(), "Cannot open "},
    };
    for (const auto& c : cases) {
        const auto run = runCli({"info", c.path});
        EXPECT_EQ(run.status, 1);
        // Only the start of each message is compared. "Cannot open " is followed by text this test
        // does not check.
        EXPECT_EQ(run.err.substr(0, std::string(c.message).size()), c.message);
        // Failures print nothing on standard output.
        EXPECT_TRUE(run.out.empty());
    }
}

TEST(CliSave, SavesInPlaceOrIntoACopy)
{
    TempDir dir;
    const auto original = makeGameDtz(WorkMode::LcsPs2);
    writeFile(dir / "game.dtz", original);

    // With -o the copy is written and the source file keeps its bytes.
    auto run = runCli({"save", (dir / "game.dtz").string(), "-o", (dir / "out.dtz").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readFile(dir / "game.dtz"), original);
    const auto copy = readFile(dir / "out.dtz");
    EXPECT_NE(copy, original); // the zero runs were cleared

    // An in-place save gives the same bytes as the copy made before.
    run = runCli({"save", (dir / "game.dtz").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readFile(dir / "game.dtz"), copy);

    writeFile(dir / "bad.dtz", std::vector<std::uint8_t>{1, 2, 3});
    // A save that fails creates no file at the -o path.
    run = runCli({"save", (dir / "bad.dtz").string(), "-o", (dir / "never.dtz").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "never.dtz"));
}

TEST(CliSave, ThroughALinkIntoAnotherFolderTheLinkStaysAndTheFileChanges)
{
    TempDir dir;
    std::filesystem::create_directory(dir / "game");
    const auto original = makeGameDtz(WorkMode::LcsPs2);
    writeFile(dir / "game" / "game.dtz", original);
    std::filesystem::create_symlink(dir / "game" / "game.dtz", dir / "link.dtz");

    // Saving through a symbolic link rewrites the file it points to and leaves the link in place.
    const auto run = runCli({"save", (dir / "link.dtz").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.dtz"));
    EXPECT_NE(readFile(dir / "game" / "game.dtz"), original); // the zero runs were cleared
}

TEST(CliSave, EveryCommandSavingInPlaceKeepsTheOriginalOnceUnlessToldNotTo)
{
    TempDir dir;
    const auto original = makeGameDtz(WorkMode::LcsPs2);
    const auto game = (dir / "game.dtz").string();
    // The backup name is the file's name with .bak appended.
    const auto backup = dir / "game.dtz.bak";
    // What the commands take in: the file's own weapons grid, a texture page and an empty patch.
    writeFile(game, original);
    const auto grid = (dir / "weapons.json").string();
    // The file's own weapons grid, so apply writes back values the file already holds.
    auto run = runCli({"table", game, "weapons"});
    ASSERT_EQ(run.status, 0) << run.err;
    writeFile(grid, std::vector<std::uint8_t>(run.out.begin(), run.out.end()));
    const auto page = (dir / "radar.tm2").string();
    ASSERT_EQ(runCli({"export", game, "--dict", "hud", "--texture", "radar_disc", page}).status, 0);
    const auto patch = (dir / "empty.json").string();
    // diff of a file with itself gives a patch with nothing in it.
    ASSERT_EQ(runCli({"diff", game, game, "-o", patch}).status, 0);

    const std::vector<std::vector<std::string>> commands = {
        {"save", game},
        {"apply", game, "weapons", grid},
        {"import", game, "--dict", "hud", "--texture", "radar_disc", page},
        {"patch", game, patch},
    };
    for (const auto& command : commands) {
        SCOPED_TRACE(command[0]);
        // Each pass restores the original and removes any .bak, so nothing left by the previous
        // pass counts.
        writeFile(game, original);
        std::filesystem::remove(backup);
        auto args = command;
        args.push_back("--no-backup");
        run = runCli(args);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_FALSE(std::filesystem::exists(backup));
        // Even when the content it takes in changes nothing, every command rewrites the file, so
        // its bytes differ from the original.
        EXPECT_NE(readFile(game), original);

        writeFile(game, original);
        run = runCli(command);
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(readFile(backup), original);
        // A later save leaves the original there.
        const auto saved = readFile(game);
        ASSERT_NE(saved, original);
        // A second save keeps the first backup. The .bak stays the original rather than becoming
        // the first save's output.
        run = runCli({"save", game});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(readFile(backup), original);
    }
    // A copy backs up nothing.
    std::filesystem::remove(backup);
    // Writing a copy with -o makes no backup of either the source or the copy.
    run = runCli({"save", game, "-o", (dir / "out.dtz").string()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(std::filesystem::exists(backup));
    EXPECT_FALSE(std::filesystem::exists(dir / "out.dtz.bak"));
}

TEST(CliSave, AHardLinkedFileIsSavedInPlaceAfterItsBackupNeverWithout)
{
    TempDir dir;
    const auto original = makeGameDtz(WorkMode::VcsPs2);
    const auto game = (dir / "game.dtz").string();
    writeFile(game, original);
    // game.dtz and deployed.dtz become two names for one file.
    std::filesystem::create_hard_link(game, dir / "deployed.dtz");

    // A file with hard links is written in place, so with --no-backup the save is refused with
    // status 1 and nothing is written.
    auto run = runCli({"save", game, "--no-backup"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "game.dtz has other names (hard links), so it is written in place for every name to see the "
                       "save. Backups are turned off, so no copy of the file is kept first, and an interrupted save "
                       "could leave it damaged. Nothing was written; leave out --no-backup (game.dtz.bak is kept "
                       "first) or write a copy with -o.\n");
    EXPECT_EQ(readFile(game), original);
    EXPECT_FALSE(std::filesystem::exists(dir / "game.dtz.bak"));

    run = runCli({"save", game});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(readFile(game), original);
    // Because the save is written in place, the other name sees the same new bytes.
    EXPECT_EQ(readFile(dir / "deployed.dtz"), readFile(game));
    EXPECT_EQ(readFile(dir / "game.dtz.bak"), original);
}
