// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    return quill::cli::runCli(args, {std::cout, std::cerr});
}
