// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/cli_runner.h"

#include "cli.h"

#include <sstream>
#include <vector>

namespace quill::testsupport {

// Runs the command-line tool in-process on the given arguments, capturing its standard output and
// error in string streams and returning them with the exit status.
CliRun runCli(std::initializer_list<std::string> args)
{
    return runCli(std::vector<std::string>(args));
}

CliRun runCli(const std::vector<std::string>& args)
{
    std::ostringstream out;
    std::ostringstream err;
    CliRun run;
    run.status = quill::cli::runCli(args, {out, err});
    run.out = out.str();
    run.err = err.str();
    return run;
}

} // namespace quill::testsupport
