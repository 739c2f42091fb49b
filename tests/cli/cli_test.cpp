// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/cli_runner.h"

#include <gtest/gtest.h>

using quill::testsupport::runCli;

namespace {

const char* const kCommands[] = {"info", "save", "table", "apply", "textures", "export", "import", "diff", "patch"};

} // namespace

TEST(Cli, HelpListsEveryCommandWithAnExample)
{
    const auto run = runCli({"--help"});
    EXPECT_EQ(run.status, 0);
    for (const char* command : kCommands) {
        EXPECT_NE(run.out.find(std::string("  ") + command + " "), std::string::npos) << command;
        EXPECT_NE(run.out.find(std::string("Example: quillmore-cli ") + command), std::string::npos) << command;
    }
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
    const struct {
        std::initializer_list<std::string> args;
        const char* text;
    } cases[] = {
        {{}, "Usage"},
        {{"frobnicate"}, "unknown command"},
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
