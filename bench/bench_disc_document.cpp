// SPDX-License-Identifier: GPL-3.0-or-later
// Opening and saving a game.dtz inside a disc image against the same file
// loose, through the document as the editor and the command-line tool run
// it: opened out of a 1 GiB ISO (sparse on disk) and out of a CSO of it, and
// saved into the ISO where it lies, each alternately with the loose file in
// one loop. The game.dtz packs a 6 MiB LCS PS2 image shaped like a real one.
#include "sparse_image.h"
#include "timing.h"

#include "document/document.h"
#include "support/disc_fixtures.h"
#include "support/synth.h"
#include "support/temp_dir.h"
#include "tables/layouts.h"

#include <cstdio>
#include <stdexcept>

using namespace quill;

namespace {

namespace fs = std::filesystem;
constexpr std::size_t kImageBytes = 6 * 1024 * 1024;
constexpr int kRuns = 11;

void open(document::Document& document, const fs::path& path)
{
    const auto loaded = document.open(path);
    if (!loaded.ok())
        throw std::runtime_error(path.string() + ": " + loaded.text().english());
}

void openOnce(const fs::path& path)
{
    document::Document document;
    open(document, path);
}

// Saves over the open file as the editor does; the weapons cell changes each
// time, so that every save has an edit to write.
void saveEdited(document::Document& document, int& round)
{
    document.grid(tables::TableKind::Weapons).setText(3, 2, std::to_string(round++ % 50));
    const auto result = document.save();
    if (!result.fileWritten)
        throw std::runtime_error("the save failed: " + (result.events.empty() ? std::string() : result.texts().front().english()));
}

void printComparison(const char* what, const bench::Comparison& c, const char* goal)
{
    std::printf("| %-30s | %8.2f | %8.2f | %5.2f | %.2f-%.2f | %-6s |\n", what, c.ours, c.reference, c.ratio,
                c.lowestRatio, c.highestRatio, goal);
}

} // namespace

int main()
{
    testsupport::TempDir dir;
    const auto game = testsupport::zlibCompress(testsupport::makeFilledImage(dtz::WorkMode::LcsPs2, kImageBytes));
    const fs::path loose = dir / "game.dtz";
    testsupport::writeFile(loose, game);
    const fs::path iso = bench::buildSparseImage(dir.path(), "big", 1u << 30, game);
    const fs::path cso = dir / "big.cso";
    testsupport::compressIso(iso, cso, testsupport::BlockFormat::Cso, 2048);

    std::printf("A %.1f MiB game.dtz (%.1f MiB inflated) opened and saved through the document, inside a 1 GiB\n"
                "sparse ISO or its CSO against the same file loose; %d alternating pairs each\n\n",
                static_cast<double>(game.size()) / 1048576.0, kImageBytes / 1048576.0, kRuns);
    std::printf("| step                           | ours ms  | loose ms | ratio | spread    | goal   |\n");
    std::printf("|--------------------------------|----------|----------|-------|-----------|--------|\n");
    printComparison("open out of the 1 GiB ISO",
                    bench::compareAlternately(kRuns, [&] { openOnce(iso); }, [&] { openOnce(loose); }), "<= 1.1");
    printComparison("open out of its CSO",
                    bench::compareAlternately(kRuns, [&] { openOnce(cso); }, [&] { openOnce(loose); }), "<= 1.3");

    document::Document inImage;
    document::Document alone;
    open(inImage, iso);
    open(alone, loose);
    int imageRound = 0;
    int looseRound = 0;
    // The first save of each keeps its backup; the timed ones write the file alone.
    saveEdited(inImage, imageRound);
    saveEdited(alone, looseRound);
    printComparison("save in place into the ISO",
                    bench::compareAlternately(kRuns, [&] { saveEdited(inImage, imageRound); },
                                              [&] { saveEdited(alone, looseRound); }),
                    "-");
    return 0;
}
