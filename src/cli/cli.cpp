// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli.h"

#include "arguments.h"

#include <algorithm>
#include <array>
#include <ostream>

namespace quill::cli {
namespace {

constexpr std::string_view kProgram = "quillmore-cli";

std::vector<Command> allCommands()
{
    std::vector<Command> commands;
    for (auto group : {fileCommands(), tableCommands(), textureCommands(), patchCommands()})
        commands.insert(commands.end(), group.begin(), group.end());
    return commands;
}

void printUsage(const Command& command, std::ostream& out)
{
    out << "Usage: " << kProgram << ' ' << command.name << ' ' << command.synopsis << '\n';
}

void printHelp(std::ostream& out)
{
    out << "Quillmore command-line tool: reads and changes the game.dtz of LCS and VCS (PS2, PSP)\n"
           "the way the Quillmore editor does.\n\n"
           "Usage: "
        << kProgram << " COMMAND [ARGUMENTS]\n\nCommands:\n";
    for (const Command& command : allCommands()) {
        out << "  " << command.name << ' ' << command.synopsis << "\n      " << command.summary
            << "\n      Example: " << kProgram << ' ' << command.example << '\n';
    }
    out << "\nOptions:\n  --help     show this text (COMMAND --help shows one command's usage)\n"
           "  --version  show the version\n\n"
           "Exit status: 0 success, 1 an error reported on standard error (nothing written), 2 wrong usage.\n";
}

} // namespace

int runCli(std::span<const std::string> args, Io io)
{
    if (args.empty()) {
        printHelp(io.err);
        return kUsageError;
    }
    const std::string& name = args.front();
    if (name == "--help" || name == "-h" || name == "help") {
        printHelp(io.out);
        return kSuccess;
    }
    if (name == "--version") {
        io.out << kProgram << ' ' << QUILLMORE_VERSION << '\n';
        return kSuccess;
    }
    const auto commands = allCommands();
    const auto command = std::find_if(commands.begin(), commands.end(), [&](const Command& c) { return c.name == name; });
    if (command == commands.end()) {
        io.err << kProgram << ": unknown command '" << name << "'; see " << kProgram << " --help\n";
        return kUsageError;
    }
    const auto rest = args.subspan(1);
    if (std::find(rest.begin(), rest.end(), "--help") != rest.end()) {
        // Indented as in the full help, whose summaries run on over indented lines.
        printUsage(*command, io.out);
        io.out << "      " << command->summary << "\n      Example: " << kProgram << ' ' << command->example << '\n';
        return kSuccess;
    }
    try {
        return command->run(rest, io);
    } catch (const UsageError& error) {
        io.err << kProgram << ' ' << name << ": " << error.what() << '\n';
        printUsage(*command, io.err);
        return kUsageError;
    }
}

} // namespace quill::cli
