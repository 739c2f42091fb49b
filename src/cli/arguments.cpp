// SPDX-License-Identifier: GPL-3.0-or-later
#include "arguments.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <memory>

namespace quill::cli {
namespace {

bool contains(std::initializer_list<std::string> list, const std::string& s)
{
    return std::find(list.begin(), list.end(), s) != list.end();
}

// CLI11 says what is wrong in its own words; the tool's usage messages name
// the argument the user has to change.
[[noreturn]] void throwUsageError(std::span<const std::string> args, std::initializer_list<std::string> flags,
                                  std::initializer_list<std::string> options, const CLI::ParseError& error)
{
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--")
            break;
        if (contains(options, args[i]) && i + 1 == args.size())
            throw UsageError("option " + args[i] + " needs a value");
        if (contains(options, args[i]))
            ++i;
        else if (args[i].size() >= 2 && args[i][0] == '-' && !contains(flags, args[i]))
            throw UsageError("unknown option " + args[i]);
    }
    throw UsageError(error.what());
}

} // namespace

Arguments::Arguments(std::span<const std::string> args, std::initializer_list<std::string> flags,
                     std::initializer_list<std::string> options)
{
    CLI::App app;
    // --help is answered before a command runs.
    app.set_help_flag();
    std::vector<CLI::Option*> flagOptions;
    for (const std::string& flag : flags)
        flagOptions.push_back(app.add_flag(flag));
    std::vector<std::unique_ptr<std::string>> values;
    std::vector<CLI::Option*> valueOptions;
    for (const std::string& option : options) {
        values.push_back(std::make_unique<std::string>());
        valueOptions.push_back(
            app.add_option(option, *values.back())->multi_option_policy(CLI::MultiOptionPolicy::TakeLast));
    }
    app.add_option("arguments", positional_);

    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        throwUsageError(args, flags, options, error);
    }
    std::size_t i = 0;
    for (const std::string& flag : flags)
        if (flagOptions[i++]->count() > 0)
            flags_.insert(flag);
    i = 0;
    for (const std::string& option : options) {
        if (valueOptions[i]->count() > 0)
            values_[option] = *values[i];
        ++i;
    }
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
    if (positional_.size() < min)
        throw UsageError("missing argument");
    if (positional_.size() > max)
        throw UsageError("unexpected argument " + positional_[max]);
}

} // namespace quill::cli
