// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a synthetic game.dtz, for trying the editor and the command-line tool
// without game files: make-sample-dtz "LCS PS2" sample.dtz
#include "support/synth.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s \"LCS PSP|LCS PS2|VCS PSP|VCS PS2\" OUT.DTZ\n", argv[0]);
        return 2;
    }
    const auto mode = quill::dtz::workModeFromText(std::string("Work Mode: ") + argv[1]);
    if (!mode || *mode == quill::dtz::WorkMode::None) {
        std::fprintf(stderr, "unknown work mode '%s'\n", argv[1]);
        return 2;
    }
    quill::testsupport::writeFile(argv[2], quill::testsupport::makeGameDtz(*mode));
    return 0;
}
