// SPDX-License-Identifier: GPL-3.0-or-later
#include "arguments.h"

#include <CLI/CLI.hpp>

#include <gtest/gtest.h>

using quill::cli::Arguments;
using quill::cli::OptionNames;
using quill::cli::UsageError;

namespace {

// Checks how Arguments reads back a CLI11 subcommand declared with kNames, where --json is a flag
// and -o and --index take a value. parse builds a throwaway app with one subcommand named command
// and parses the given arguments after that name. It turns any CLI11 parse error into the tool's
// UsageError and wraps the parsed subcommand in Arguments. The tests cover mixed order, repeated
// options, --, and the message each wrong usage gives.
constexpr OptionNames kNames = {"--json", "-o --index"};

// The arguments after the name of a command that takes kNames, parsed as the
// tool parses them: by the command's subcommand.
Arguments parse(std::initializer_list<std::string> args)
{
    CLI::App app;
    app.require_subcommand(1);
    CLI::App* command = app.add_subcommand("command");
    Arguments::declare(*command, kNames);
    // CLI11's parse that takes a vector expects the arguments in reverse order. The list is
    // therefore reversed and the subcommand's name pushed last, so that it comes first.
    std::vector<std::string> reversed(std::rbegin(args), std::rend(args));
    reversed.push_back("command");
    try {
        app.parse(std::move(reversed));
    } catch (const CLI::ParseError& error) {
        // The message is built from the arguments as given, not from the reversed copy.
        throw quill::cli::usageError(std::vector<std::string>(args), kNames, error);
    }
    return Arguments(*command, kNames);
}

} // namespace

TEST(Arguments, OptionsFlagsAndPositionalsInAnyOrder)
{
    // -3 is taken as the value of --index, not as an unknown option.
    const Arguments arguments = parse({"-o", "out.dtz", "game.dtz", "--json", "--index", "-3", "more"});
    EXPECT_TRUE(arguments.has("--json"));
    EXPECT_EQ(arguments.value("-o"), "out.dtz");
    EXPECT_EQ(arguments.value("--index"), "-3");
    EXPECT_EQ(arguments.positional(), (std::vector<std::string>{"game.dtz", "more"}));
    EXPECT_FALSE(parse({"game.dtz"}).has("--json"));
    EXPECT_EQ(parse({"game.dtz"}).value("-o"), std::nullopt);
}

TEST(Arguments, TheLastOfARepeatedOptionCountsAndAfterDoubleDashAllIsPositional)
{
    EXPECT_EQ(parse({"-o", "a.dtz", "-o", "b.dtz"}).value("-o"), "b.dtz");
    EXPECT_EQ(parse({"--", "--json", "-x"}).positional(), (std::vector<std::string>{"--json", "-x"}));
    EXPECT_EQ(parse({"game.dtz", "--", "--json", "-x"}).positional(),
              (std::vector<std::string>{"game.dtz", "--json", "-x"}));
    EXPECT_EQ(parse({"-"}).positional(), (std::vector<std::string>{"-"}));
    // A positional argument may be named like a command.
    EXPECT_EQ(parse({"command", "help"}).positional(), (std::vector<std::string>{"command", "help"}));
}

TEST(Arguments, WrongUsageNamesTheArgument)
{
    const struct {
        std::initializer_list<std::string> args;
        const char* message;
    } cases[] = {
        {{"game.dtz", "--yaml"}, "unknown option --yaml"},
        {{"-q", "game.dtz"}, "unknown option -q"},
        {{"game.dtz", "-o"}, "option -o needs a value"},
        {{"--index"}, "option --index needs a value"},
    };
    for (const auto& c : cases) {
        try {
            parse(c.args);
            ADD_FAILURE() << c.message;
        } catch (const UsageError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}
