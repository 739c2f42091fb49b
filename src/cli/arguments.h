// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <map>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
class ParseError;
} // namespace CLI

namespace quill::cli {

// Wrong usage of a command: reported with exit status 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The options a command takes, each list separated by spaces: flags take no
// value ("--json"), options take the next argument as theirs ("-o --settings").
struct OptionNames {
    std::string_view flags;
    std::string_view options;
};

// A command's options and positional arguments, parsed by CLI11 as the
// command's subcommand.
class Arguments {
public:
    // Declares the options and the positional arguments on the subcommand.
    static void declare(CLI::App& command, OptionNames names);
    // What the subcommand parsed; the last of a repeated option counts.
    Arguments(const CLI::App& command, OptionNames names);

    bool has(const std::string& flag) const { return flags_.contains(flag); }
    std::optional<std::string> value(const std::string& option) const;
    const std::vector<std::string>& positional() const { return positional_; }
    // Throws UsageError unless there are between `min` and `max` positional arguments.
    void expectPositional(std::size_t min, std::size_t max) const;

private:
    std::set<std::string> flags_;
    std::map<std::string, std::string> values_;
    std::vector<std::string> positional_;
};

// CLI11's error about a command's arguments (those after its name), told as
// the argument the user has to change: "unknown option --yaml", "option -o
// needs a value".
UsageError usageError(std::span<const std::string> args, OptionNames names, const CLI::ParseError& error);

} // namespace quill::cli
