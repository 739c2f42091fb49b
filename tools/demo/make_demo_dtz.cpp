// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the demo game.dtz that ./run.sh opens: make-demo-dtz OUT.DTZ ["LCS PS2"]
#include "demo_image.h"

#include "support/synth.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    // Exit status 2 marks a usage error, meaning a wrong argument count or an unknown mode; status
    // 1 marks a failure while building or writing the file.
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s OUT.DTZ [\"LCS PSP|LCS PS2|VCS PSP|VCS PS2\"]\n", argv[0]);
        return 2;
    }
    auto mode = quill::demo::kDemoMode;
    if (argc == 3) {
        // The argument is prefixed with "Work Mode: " before parsing; a name that parses to None
        // is rejected just like one that does not parse.
        const auto named = quill::dtz::workModeFromText(std::string("Work Mode: ") + argv[2]);
        if (!named || *named == quill::dtz::WorkMode::None) {
            std::fprintf(stderr, "unknown work mode '%s'\n", argv[2]);
            return 2;
        }
        mode = *named;
    }
    try {
        const std::filesystem::path out = argv[1];
        // A bare file name has no parent path, so directories are created only when the output
        // path names one.
        if (out.has_parent_path())
            std::filesystem::create_directories(out.parent_path());
        quill::testsupport::writeFile(out, quill::demo::makeDemoDtz(mode));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
