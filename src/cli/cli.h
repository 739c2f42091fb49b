// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "arguments.h"

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quill::cli {

enum ExitStatus : int {
    kSuccess = 0,
    kUserError = 1, // a message on standard error, nothing written
    kUsageError = 2,
};

struct Io {
    std::ostream& out;
    std::ostream& err;
};

struct Command {
    std::string_view name;
    std::string_view synopsis; // the arguments, after the command's name
    std::string_view summary;
    std::string_view example;
    OptionNames options;
    int (*run)(const Arguments& arguments, Io io);
};

// Each group of commands lists itself here; the help text shows them in this order.
std::span<const Command> fileCommands();
std::span<const Command> tableCommands();
std::span<const Command> changeCommands();
std::span<const Command> textureCommands();
std::span<const Command> paletteCommands();
std::span<const Command> patchCommands();
std::span<const Command> discCommands();

// Runs one command line (without the program name) and returns the exit status.
int runCli(std::span<const std::string> args, Io io);

} // namespace quill::cli
