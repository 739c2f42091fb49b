// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace quill::cli {

// Wrong usage of a command: reported with exit status 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The arguments of one command split by CLI11 into options and positional arguments.
class Arguments {
public:
    // `flags` take no value ("--json"); `options` take the next argument ("-o OUT").
    // Unknown options and options without their value throw UsageError.
    Arguments(std::span<const std::string> args, std::initializer_list<std::string> flags,
              std::initializer_list<std::string> options);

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

} // namespace quill::cli
