// SPDX-License-Identifier: GPL-3.0-or-later
#include "arguments.h"

#include <algorithm>

namespace quill::cli {

Arguments::Arguments(std::span<const std::string> args, std::initializer_list<std::string> flags,
                     std::initializer_list<std::string> options)
{
    const auto contains = [](std::initializer_list<std::string> list, const std::string& s) {
        return std::find(list.begin(), list.end(), s) != list.end();
    };
    bool onlyPositional = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (onlyPositional || arg.size() < 2 || arg[0] != '-') {
            positional_.push_back(arg);
        } else if (arg == "--") {
            onlyPositional = true;
        } else if (contains(flags, arg)) {
            flags_.insert(arg);
        } else if (contains(options, arg)) {
            if (i + 1 >= args.size())
                throw UsageError("option " + arg + " needs a value");
            values_[arg] = args[++i];
        } else {
            throw UsageError("unknown option " + arg);
        }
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
