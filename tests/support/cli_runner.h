// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace quill::testsupport {

struct CliRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs quillmore-cli in-process with these arguments (without the program name).
CliRun runCli(std::initializer_list<std::string> args);
CliRun runCli(const std::vector<std::string>& args);

} // namespace quill::testsupport
