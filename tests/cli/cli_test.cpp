// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/cli_runner.h"

#include <gtest/gtest.h>

using quill::testsupport::runCli;

TEST(Cli, HelpListsEveryCommandWithAnExample)
{
    const auto run = runCli({"--help"});
    EXPECT_EQ(run.status, 0);
    for (const char* command : {"info", "save"}) {
        EXPECT_NE(run.out.find(std::string("  ") + command + " "), std::string::npos) << command;
        EXPECT_NE(run.out.find(std::string("Example: quillmore-cli ") + command), std::string::npos) << command;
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
    };
    for (const auto& c : cases) {
        const auto run = runCli(c.args);
        EXPECT_EQ(run.status, 2) << c.text;
        EXPECT_NE(run.err.find(c.text), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
}
