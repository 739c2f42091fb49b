// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli.h"

#include "cli_text.h"
#include "quillmore_version.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <ostream>

namespace quill::cli {
namespace {

constexpr std::string_view kProgram = "quillmore-cli";

// Groups are joined in this fixed order, which is both the order of the help's command list and
// the order of the subcommands' declaration.
std::vector<Command> allCommands()
{
    std::vector<Command> commands;
    for (auto group : {fileCommands(), tableCommands(), changeCommands(), textureCommands(), paletteCommands(),
                       patchCommands(), discCommands()})
        commands.insert(commands.end(), group.begin(), group.end());
    return commands;
}

constexpr std::string_view kDiscImages = QT_TRANSLATE_NOOP(
    "cli",
    "A disc image (plain ISO, CSO or ZSO, recognised by its content) goes wherever GAME.DTZ does: the command\n"
    "      works on the GAME.DTZ inside it; --path PATH-IN-IMAGE (DATA/GAME.DTZ) picks one when it holds several.\n"
    "      A save writes it where it lies on the disc when it fits there, and otherwise writes nothing unless\n"
    "      --move-if-needed moves it to the end of the image; the first save keeps IMAGE.GAME.DTZ.bak.");

// Commands whose first argument is a game.dtz ("GAME.DTZ", "ORIGINAL.DTZ").
bool takesDiscImages(const Command& command)
{
    // The synopsis' first word; when there is no space, find returns npos and substr takes the
    // whole synopsis.
    const std::string_view first = command.synopsis.substr(0, command.synopsis.find(' '));
    // A synopsis starting "GAME.DTZ ..." gives "GAME.DTZ", which ends with ".DTZ", so the
    // disc-image note joins that command's help.
    return first.ends_with(".DTZ");
}

std::string exampleLine(const Command& command)
{
    const std::string line = std::string(kProgram) + ' ' + std::string(command.example);
    return translated(QT_TRANSLATE_NOOP("cli", "Example: %1"), line);
}

void printUsage(const Command& command, std::ostream& out)
{
    const std::string line =
        std::string(kProgram) + ' ' + std::string(command.name) + ' ' + std::string(command.synopsis);
    out << translated(QT_TRANSLATE_NOOP("cli", "Usage: %1"), line) << '\n';
}

void printHelp(std::ostream& out)
{
    out << translated(QT_TRANSLATE_NOOP("cli", "Quillmore command-line tool: reads and changes the game.dtz of LCS and "
                                               "VCS (PS2, PSP)\nthe way the Quillmore editor does."))
        << "\n\n"
        << translated(QT_TRANSLATE_NOOP("cli", "Usage: %1"), std::string(kProgram) + " COMMAND [ARGUMENTS]") << "\n\n"
        << translated(QT_TRANSLATE_NOOP("cli", "Commands:")) << '\n';
    for (const Command& command : allCommands()) {
        // Each command takes three lines: name with synopsis, then summary and example indented by
        // six spaces.
        out << "  " << command.name << ' ' << command.synopsis << "\n      " << translated(command.summary)
            << "\n      " << exampleLine(command) << '\n';
    }
    out << '\n' << translated(QT_TRANSLATE_NOOP("cli", "Disc images:")) << "\n      " << translated(kDiscImages)
        << '\n';
    out << '\n' << translated(QT_TRANSLATE_NOOP("cli", "Options:")) << "\n  --help     "
        << translated(QT_TRANSLATE_NOOP("cli", "show this text (COMMAND --help shows one command's usage)"))
        << "\n  --version  " << translated(QT_TRANSLATE_NOOP("cli", "show the version")) << "\n\n"
        << translated(QT_TRANSLATE_NOOP("cli", "Exit status: 0 success, 1 an error reported on standard error (nothing "
                                               "written), 2 wrong usage."))
        << '\n';
}

void printCommandHelp(const Command& command, std::ostream& out)
{
    // Indented as in the full help, whose summaries run on over indented lines.
    printUsage(command, out);
    out << "      " << translated(command.summary) << "\n      " << exampleLine(command) << '\n';
    if (takesDiscImages(command))
        out << "      " << translated(kDiscImages) << '\n';
}

int reportUsageError(const Command& command, const UsageError& error, std::ostream& err)
{
    // The message names program and command, and the usage line follows on the same error stream.
    err << kProgram << ' ' << command.name << ": " << error.what() << '\n';
    printUsage(command, err);
    return kUsageError;
}

// The tool's command line: a subcommand for each command, which declares the
// command's options and answers its own --help. `help` is another name for --help.
class CommandLine {
public:
    CommandLine() : commands_(allCommands())
    {
        // The main command answers -h and --help; each subcommand only --help.
        app_.set_help_flag("-h,--help");
        app_.set_version_flag("--version", std::string(kProgram) + ' ' + kVersion);
        // Exactly one subcommand is required, so the bare program name or two command names fail
        // to parse.
        app_.require_subcommand(1);
        // allow_extras lets "help" followed by anything parse without error; the extras are
        // ignored and the full help is printed.
        help_ = app_.add_subcommand("help")->allow_extras();
        for (const Command& command : commands_) {
            CLI::App* subcommand = app_.add_subcommand(std::string(command.name));
            // Each subcommand has its own help flag, so printAskedHelp can tell whether --help
            // came after a command's name.
            subcommand->set_help_flag("--help");
            Arguments::declare(*subcommand, command.options);
        }
    }

    int run(std::span<const std::string> args, Io io)
    {
        try {
            // CLI11 takes the arguments last first.
            app_.parse(std::vector<std::string>(args.rbegin(), args.rend()));
        } catch (const CLI::CallForHelp&) {
            // Help and version requests arrive as exceptions from parse, before any command runs,
            // and both exit with success.
            printAskedHelp(io.out);
            return kSuccess;
        } catch (const CLI::CallForVersion& version) {
            io.out << version.what() << '\n';
            return kSuccess;
        } catch (const CLI::ParseError& error) {
            return reportParseError(args, error, io.err);
        }
        if (help_->parsed()) {
            printHelp(io.out);
            return kSuccess;
        }
        // The parse succeeded with one subcommand required and help ruled out; every other
        // subcommand was declared from commands_, so the pointer is found.
        const Command& command = *chosenCommand();
        try {
            // A UsageError thrown by the command itself, such as from expectPositional, is
            // reported the same way as a parse error.
            return command.run(Arguments(*app_.get_subcommands().front(), command.options), io);
        } catch (const UsageError& error) {
            return reportUsageError(command, error, io.err);
        }
    }

private:
    // COMMAND --help shows the command's usage; --help before it, the full help.
    void printAskedHelp(std::ostream& out) const
    {
        const Command* command = chosenCommand();
        // The main command's help count is zero only when --help followed a command's name:
        // "COMMAND --help" shows that command's usage, "--help COMMAND" the full help.
        if (command && app_.get_help_ptr()->count() == 0)
            printCommandHelp(*command, out);
        else
            printHelp(out);
    }

    int reportParseError(std::span<const std::string> args, const CLI::ParseError& error, std::ostream& err) const
    {
        const Command* command = chosenCommand();
        // Whatever comes before a command's name is no command either.
        if (!command || !app_.remaining().empty()) {
            err << translated(QT_TRANSLATE_NOOP("cli", "%1: unknown command '%2'; see %1 --help"), kProgram,
                              args.front())
                << '\n';
            return kUsageError;
        }
        // subspan(1) drops the command's name, so usageError walks only the command's own
        // arguments.
        return reportUsageError(*command, usageError(args.subspan(1), command->options, error), err);
    }

    const Command* chosenCommand() const
    {
        // Only the first parsed subcommand is looked at.
        const auto chosen = app_.get_subcommands();
        if (chosen.empty())
            return nullptr;
        const auto command = std::find_if(commands_.begin(), commands_.end(),
                                          [&](const Command& c) { return c.name == chosen.front()->get_name(); });
        // The "help" subcommand has no Command entry, so it yields nullptr here.
        return command == commands_.end() ? nullptr : &*command;
    }

    std::vector<Command> commands_;
    CLI::App app_;
    // Points into app_, which owns the subcommand; it is only read after a successful parse.
    CLI::App* help_ = nullptr;
};

} // namespace

int runCli(std::span<const std::string> args, Io io)
{
    // With no arguments, the full help goes to the error stream with the usage status; this also
    // keeps args.front() valid in reportParseError.
    if (args.empty()) {
        printHelp(io.err);
        return kUsageError;
    }
    // A fresh CommandLine for each call, so no CLI11 parse state carries over between runs.
    return CommandLine().run(args, io);
}

} // namespace quill::cli
