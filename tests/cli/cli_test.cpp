// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/cli_runner.h"

#include <gtest/gtest.h>

using quill::testsupport::runCli;

namespace {

const char* const kCommands[] = {"info",   "save",   "table", "apply", "fields",
                                 "textures", "export", "import", "palette", "diff", "patch"};

} // namespace

TEST(Cli, HelpListsEveryCommandWithAnExample)
{
    const auto run = runCli({"--help"});
    EXPECT_EQ(run.status, 0);
    for (const char* command : kCommands) {
        EXPECT_NE(run.out.find(std::string("  ") + command + " "), std::string::npos) << command;
        EXPECT_NE(run.out.find(std::string("Example: quillmore-cli ") + command), std::string::npos) << command;
    }
    // The same text whichever way it is asked for, also before a command's name.
    for (const auto& args : {std::vector<std::string>{"-h"}, {"help"}, {"help", "info"}, {"--help", "info"}}) {
        const auto same = runCli(args);
        EXPECT_EQ(same.status, 0) << args.front();
        EXPECT_EQ(same.out, run.out) << args.front();
        EXPECT_TRUE(same.err.empty());
    }
    const auto none = runCli({});
    EXPECT_EQ(none.status, 2);
    EXPECT_EQ(none.err, run.out);
}

TEST(Cli, EachCommandHasItsOwnHelpWithAnExample)
{
    for (const char* command : kCommands) {
        const auto run = runCli({command, "--help"});
        EXPECT_EQ(run.status, 0) << command;
        EXPECT_EQ(run.out.rfind(std::string("Usage: quillmore-cli ") + command + " ", 0), 0u) << run.out;
        EXPECT_NE(run.out.find(std::string("\n      Example: quillmore-cli ") + command + " "), std::string::npos)
            << run.out;
        EXPECT_TRUE(run.err.empty());
    }
}

TEST(Cli, VersionAndWrongUsage)
{
    EXPECT_EQ(runCli({"--version"}).out, "quillmore-cli " QUILLMORE_TEST_VERSION "\n");
    EXPECT_EQ(runCli({"--version", "info"}).out, "quillmore-cli " QUILLMORE_TEST_VERSION "\n");
    const struct {
        std::initializer_list<std::string> args;
        const char* text;
    } cases[] = {
        {{}, "Usage"},
        {{"frobnicate"}, "unknown command 'frobnicate'"},
        {{"frobnicate", "info", "a.dtz"}, "unknown command 'frobnicate'"},
        {{"--frob"}, "unknown command '--frob'"},
        {{"info", "a.dtz", "--version"}, "unknown option --version"},
        {{"info", "a.dtz", "-h"}, "unknown option -h"},
        {{"info"}, "missing argument"},
        {{"info", "a.dtz", "b.dtz"}, "unexpected argument"},
        {{"info", "a.dtz", "--yaml"}, "unknown option --yaml"},
        {{"save", "a.dtz", "-o"}, "option -o needs a value"},
        {{"import", "a.dtz", "--dict", "hud", "--index", "0", "a.gif"}, "must end in .tm2, .png or .bmp"},
        {{"import", "a.dtz", "--all"}, "option --all needs a value"},
        {{"export", "a.dtz", "--dict", "hud", "--all", "out", "--format", "gif"}, "unknown format 'gif'"},
        {{"diff", "a.dtz"}, "missing argument"},
        {{"patch", "a.dtz", "p.json", "--forced"}, "unknown option --forced"},
    };
    for (const auto& c : cases) {
        const auto run = runCli(c.args);
        EXPECT_EQ(run.status, 2) << c.text;
        EXPECT_NE(run.err.find(c.text), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
}

TEST(Cli, AUsageErrorShowsTheCommandsUsage)
{
    const auto run = runCli({"info", "a.dtz", "--yaml"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err, "quillmore-cli info: unknown option --yaml\nUsage: quillmore-cli info GAME.DTZ [--json]\n");
}

TEST(Cli, ArgumentsNamedLikeCommandsOrOptionsAreTheCommandsOwn)
{
    // No such file: the command runs and says so (status 1), no usage error.
    const struct {
        std::initializer_list<std::string> args;
        const char* missing;
    } cases[] = {
        {{"diff", "info", "help"}, "Cannot open info:"},
        {{"info", "--", "--help"}, "Cannot open --help:"},
    };
    for (const auto& c : cases) {
        const auto run = runCli(c.args);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_EQ(run.err.rfind(c.missing, 0), 0u) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
}
