// SPDX-License-Identifier: GPL-3.0-or-later
#include "arguments.h"

#include "cli_text.h"

#include <CLI/CLI.hpp>

#include <algorithm>

namespace quill::cli {
namespace {

constexpr const char* kPositional = "arguments";

// Splits on single spaces and skips empty pieces: "-o  --settings " gives "-o" and "--settings".
std::vector<std::string> words(std::string_view list)
{
    std::vector<std::string> result;
    while (!list.empty()) {
        // find returns npos when no space is left; min turns that into the remaining length, so
        // the last word is taken whole.
        const std::size_t end = std::min(list.find(' '), list.size());
        if (end > 0)
            result.emplace_back(list.substr(0, end));
        // end + 1 also drops the space; min keeps the prefix removal from passing the end after
        // the last word.
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    return result;
}

bool contains(const std::vector<std::string>& list, const std::string& s)
{
    return std::find(list.begin(), list.end(), s) != list.end();
}

} // namespace

void Arguments::declare(CLI::App& command, OptionNames names)
{
    for (const std::string& flag : words(names.flags))
        command.add_flag(flag);
    for (const std::string& option : words(names.options))
        command.add_option(option)->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    // Never filled up: a subcommand whose positional arguments are all there
    // hands what follows "--" back to the main command, which knows none of it.
    constexpr int kUnlimited = CLI::detail::expected_max_vector_size;
    // Both minimum and maximum are set to the unlimited count.
    command.add_option(kPositional)->expected(kUnlimited, kUnlimited)->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

Arguments::Arguments(const CLI::App& command, OptionNames names)
{
    // The names must be the same OptionNames given to declare, since each is looked up as a
    // declared option.
    for (const std::string& flag : words(names.flags))
        if (command.get_option(flag)->count() > 0)
            flags_.insert(flag);
    for (const std::string& option : words(names.options))
        if (const auto& results = command.get_option(option)->results(); !results.empty())
            values_[option] = results.back();
    // Every argument no flag or option took, in command-line order.
    positional_ = command.get_option(kPositional)->results();
}

std::optional<std::string> Arguments::value(const std::string& option) const
{
    const auto it = values_.find(option);
    if (it == values_.end())
        return std::nullopt;
    return it->second;
}

void Arguments::expectPositional(std::size_t min, std::size_t max) const
{
    // The first surplus argument is the one named: with max 1 and arguments "a b c", the message
    // names "b".
    if (positional_.size() < min)
        throw UsageError(translated(QT_TRANSLATE_NOOP("cli", "missing argument")));
    if (positional_.size() > max)
        throw UsageError(translated(QT_TRANSLATE_NOOP("cli", "unexpected argument %1"), positional_[max]));
}

// CLI11 says what is wrong in its own words; finding the argument takes a walk
// over them as CLI11 read them.
UsageError usageError(std::span<const std::string> args, OptionNames names, const CLI::ParseError& error)
{
    const std::vector<std::string> flags = words(names.flags);
    const std::vector<std::string> options = words(names.options);
    for (std::size_t i = 0; i < args.size(); ++i) {
        // After "--" every word is positional, so nothing further can be an unknown option.
        if (args[i] == "--")
            break;
        // An option as the last word has no following argument to take as its value.
        if (contains(options, args[i]) && i + 1 == args.size())
            return UsageError(translated(QT_TRANSLATE_NOOP("cli", "option %1 needs a value"), args[i]));
        // The option's value is skipped so it is not checked itself: in "-o -x", "-x" is taken as
        // the value of -o.
        if (contains(options, args[i]))
            ++i;
        else if (args[i].size() >= 2 && args[i][0] == '-' && !contains(flags, args[i]))
            return UsageError(translated(QT_TRANSLATE_NOOP("cli", "unknown option %1"), args[i]));
    }
    // No argument could be blamed, so CLI11's own message is kept.
    return UsageError(error.what());
}

} // namespace quill::cli
