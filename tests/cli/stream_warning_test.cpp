// SPDX-License-Identifier: GPL-3.0-or-later
// A file whose stream the games' zlib refuses opens in every command, which
// warns of it on standard error and otherwise does what it does for the same
// image in a stream zlib reads.
#include "support/cli_runner.h"
#include "support/synth.h"
#include "support/temp_dir.h"

#include "dtz/work_mode.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace quill::testsupport;
using quill::dtz::WorkMode;

namespace {

const std::string kWarning = "game.dtz opens here, but the games' zlib refuses its stream (invalid bit length "
                             "repeat), so the game would not load it. Saving writes a stream the game reads.\n";

// The same image in two streams, each a game.dtz of its own folder.
struct TwoStreams {
    TwoStreams()
    {
        std::filesystem::create_directories(dir / "read");
        std::filesystem::create_directories(dir / "refused");
        const auto image = makeImage(WorkMode::LcsPs2);
        writeFile(dir / "read" / "game.dtz", zlibCompress(image));
        writeFile(dir / "refused" / "game.dtz", zlibRefusedStream(image));
    }
    // `args` with GAME standing for the game.dtz of `folder` and OUT for a name in that folder.
    CliRun run(const std::string& folder, std::vector<std::string> args) const
    {
        for (std::string& arg : args) {
            if (arg == "GAME")
                arg = (dir / folder / "game.dtz").string();
            else if (arg.starts_with("OUT"))
                arg = (dir / folder / arg.substr(3)).string();
        }
        return runCli(args);
    }
    TempDir dir;
};

} // namespace

TEST(StreamWarning, EveryCommandThatOpensTheFileTellsItAndOtherwiseActsAlike)
{
    const TwoStreams files;
    // What the commands take in, made from the stream zlib reads.
    const std::string read = (files.dir / "read" / "game.dtz").string();
    const std::string grid = (files.dir / "weapons.json").string();
    const auto table = runCli({"table", read, "weapons"});
    writeFile(grid, std::vector<std::uint8_t>(table.out.begin(), table.out.end()));
    const std::string page = (files.dir / "radar.tm2").string();
    ASSERT_EQ(runCli({"export", read, "--dict", "hud", "--texture", "radar_disc", page}).status, 0);
    const std::string patch = (files.dir / "empty.json").string();
    ASSERT_EQ(runCli({"diff", read, read, "-o", patch}).status, 0);

    const struct {
        std::vector<std::string> args;
        bool sameOut; // info prints the packed size, which differs
    } cases[] = {
        {{"info", "GAME"}, false},
        {{"textures", "GAME", "--dict", "fonts"}, true},
        {{"export", "GAME", "--dict", "hud", "--all", "OUTpages"}, false},
        {{"table", "GAME", "handling"}, true},
        {{"fields", "GAME", "particle", "--row", "3"}, true},
        {{"diff", "GAME", read}, true},
        {{"save", "GAME", "-o", "OUTsaved.dtz"}, true},
        {{"apply", "GAME", "weapons", grid, "-o", "OUTapplied.dtz"}, true},
        {{"import", "GAME", "--dict", "hud", "--texture", "radar_disc", page, "-o", "OUTimported.dtz"}, true},
        {{"patch", "GAME", patch, "-o", "OUTpatched.dtz"}, true},
        // The warning does not change the exit status of a command that fails for another reason.
        {{"fields", "GAME", "weapons", "--row", "99"}, true},
        {{"save", "GAME"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.args.back());
        const CliRun plain = files.run("read", c.args);
        const CliRun warned = files.run("refused", c.args);
        EXPECT_EQ(warned.status, plain.status) << warned.err;
        EXPECT_EQ(warned.err, kWarning + plain.err);
        if (c.sameOut) {
            EXPECT_EQ(warned.out, plain.out);
        }
    }
    // Saved, the file holds a stream zlib reads: no warning any more.
    const auto saved = files.run("refused", {"info", "GAME"});
    EXPECT_EQ(saved.status, 0);
    EXPECT_EQ(saved.err, "");
}

TEST(StreamWarning, AFileThatDoesNotOpenIsToldWhyAndNotWarnedOf)
{
    TempDir dir;
    // What the fuzz run found: a few bytes that are no game, after the fuzz target's size byte.
    auto found = readFile(std::filesystem::path(QUILLMORE_FUZZ_REGRESSIONS) / "fuzz_inflate" /
                          "invalid-bit-length-repeat");
    found.erase(found.begin());
    writeFile(dir / "game.dtz", found);
    const auto run = runCli({"info", (dir / "game.dtz").string()});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "Unknown version\n");
}
