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
    const auto path = (dir / "a-rather-long-file-name-for-the-game.dtz").string();
    writeFile(path, file);
    const std::string unpacked = std::to_string(makeImage(WorkMode::VcsPs2).size());
    const std::string packed = std::to_string(file.size());

    auto run = runCli({"info", path});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "Work Mode: VCS PS2\nUnpacked size: " + unpacked + "\nPacked size: " + packed +
                           "\n   a-rather-long-file-...\n");

    run = runCli({"info", path, "--json"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "{\"workMode\":\"Work Mode: VCS PS2\",\"unpackedSize\":" + unpacked + ",\"packedSize\":" +
                           packed + ",\"fileName\":\"a-rather-long-file-...\"}\n");
}

TEST(CliInfo, FailuresGoToStandardErrorWithStatus1)
{
    TempDir dir;
    writeFile(dir / "bad.dtz", std::vector<std::uint8_t>{1, 2, 3});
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
        EXPECT_EQ(run.err.substr(0, std::string(c.message).size()), c.message);
        EXPECT_TRUE(run.out.empty());
    }
}

TEST(CliSave, SavesInPlaceOrIntoACopy)
{
    TempDir dir;
    const auto original = makeGameDtz(WorkMode::LcsPs2);
    writeFile(dir / "game.dtz", original);

    auto run = runCli({"save", (dir / "game.dtz").string(), "-o", (dir / "out.dtz").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readFile(dir / "game.dtz"), original);
    const auto copy = readFile(dir / "out.dtz");
    EXPECT_NE(copy, original); // the zero runs were cleared

    run = runCli({"save", (dir / "game.dtz").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(readFile(dir / "game.dtz"), copy);

    writeFile(dir / "bad.dtz", std::vector<std::uint8_t>{1, 2, 3});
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

    const auto run = runCli({"save", (dir / "link.dtz").string()});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.dtz"));
    EXPECT_NE(readFile(dir / "game" / "game.dtz"), original); // the zero runs were cleared
}
