// SPDX-License-Identifier: GPL-3.0-or-later
// A long editing session in one process: 200 rounds of open, edit (a weapons
// cell, a "hud" and a "fonts" texel) and save over the same synthesised 6 MiB
// game.dtz. Prints the resident memory after the first ten rounds and after
// the last; goal: it grows by less than 2 MiB in between.
#include "timing.h"

#include "document/document.h"
#include "dtz/work_mode.h"
#include "support/session.h"
#include "support/synth.h"
#include "support/temp_dir.h"

#include <algorithm>
#include <cstdio>

using namespace quill;

namespace {

constexpr int kRounds = 200;
constexpr int kSettlingRounds = 10;

} // namespace

int main()
{
    testsupport::TempDir dir;
    const auto path = dir / "game.dtz";
    testsupport::writeFile(path, testsupport::zlibCompress(
                                     testsupport::makeFilledImage(dtz::WorkMode::LcsPs2, 6 * 1024 * 1024)));
    document::Document document;
    double settled = 0;
    double highest = 0;
    for (int round = 0; round < kRounds; ++round) {
        testsupport::openEditAndSave(document, path, round);
        const double resident = bench::residentMib();
        if (round + 1 == kSettlingRounds)
            settled = resident;
        if (round + 1 >= kSettlingRounds)
            highest = std::max(highest, resident);
    }
    const double last = bench::residentMib();
    std::printf("Long session: %d rounds of open, edit, save (LCS PS2, 6.0 MiB image)\n\n", kRounds);
    std::printf("| resident MiB after round %-3d | after round %-3d | highest after %-3d | growth | goal    |\n",
                kSettlingRounds, kRounds, kSettlingRounds);
    std::printf("|------------------------------|-----------------|-------------------|--------|---------|\n");
    std::printf("| %28.1f | %15.1f | %17.1f | %6.2f | < 2 MiB |\n", settled, last, highest, highest - settled);
    return 0;
}
