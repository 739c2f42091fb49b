// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a 6 MiB game.dtz out of a disc image against reading the same file
// loose: out of a 1 GiB ISO (sparse on disk, the file at its end) and out of
// a CSO of it, each opened, searched and read, alternately with the loose
// file in one loop. Then the resident memory that opening and reading takes,
// for a 64 MiB and a 1 GiB image, each measured in a fresh run of this
// program (bench_disc --peak IMAGE): it does not grow with the image.
#include "sparse_image.h"
#include "timing.h"

#include "disc/disc_image.h"
#include "support/disc_fixtures.h"
#include "support/synth.h"
#include "support/temp_dir.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>

using namespace quill;

namespace {

namespace fs = std::filesystem;
constexpr std::size_t kGameBytes = 6 * 1024 * 1024;
constexpr int kRuns = 15;

std::vector<std::uint8_t> readFromImage(const fs::path& image)
{
    disc::DiscImage disc(image);
    return disc.read(disc.findFiles("GAME.DTZ").at(0));
}

std::vector<std::uint8_t> readLoose(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.tellg()));
    file.seekg(0);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

double statusMib(const char* key)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(key))
            return std::stod(line.substr(std::string(key).size())) / 1024.0;
    return -1;
}

// The resident memory that opening the image and reading GAME.DTZ adds at
// its peak, in a process of its own: this program run with --peak IMAGE.
double peakGrowthMib(const fs::path& image)
{
    const auto run = testsupport::runTool({fs::read_symlink("/proc/self/exe").string(), "--peak", image.string()});
    if (run.status != 0)
        throw std::runtime_error("measuring " + image.string() + " failed: " + run.err);
    return std::stod(run.out);
}

int printPeakGrowth(const fs::path& image)
{
    const double before = statusMib("VmRSS:");
    const auto game = readFromImage(image);
    std::printf("%.2f\n", statusMib("VmHWM:") - before);
    return game.size() == kGameBytes ? 0 : 1;
}

void printComparison(const char* what, const bench::Comparison& c)
{
    std::printf("| %-26s | %8.2f | %8.2f | %5.2f (%.2f-%.2f) |\n", what, c.ours, c.reference, c.ratio, c.lowestRatio,
                c.highestRatio);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "--peak")
        return printPeakGrowth(argv[2]);
    testsupport::TempDir dir;
    const auto game = testsupport::imageLikeBytes(kGameBytes);
    const fs::path loose = dir / "game.dtz";
    testsupport::writeFile(loose, game);
    const fs::path smallIso = bench::buildSparseImage(dir.path(), "small", 64u << 20, game);
    const fs::path bigIso = bench::buildSparseImage(dir.path(), "big", 1u << 30, game);
    const fs::path smallCso = dir / "small.cso";
    const fs::path bigCso = dir / "big.cso";
    testsupport::compressIso(smallIso, smallCso, testsupport::BlockFormat::Cso, 2048);
    testsupport::compressIso(bigIso, bigCso, testsupport::BlockFormat::Cso, 2048);
    if (readFromImage(bigIso) != game || readFromImage(bigCso) != game)
        throw std::runtime_error("GAME.DTZ does not read back");

    std::printf("Reading a %.1f MiB GAME.DTZ out of a disc image (open, find, read) against reading it loose\n",
                kGameBytes / 1048576.0);
    std::printf("1 GiB ISO: %.1f MiB on disk; its CSO (2 KiB blocks): %.1f MiB; %d alternating pairs\n\n",
                static_cast<double>(std::stoull(testsupport::runTool({"du", "-k", bigIso.string()}).out)) / 1024.0,
                static_cast<double>(fs::file_size(bigCso)) / 1048576.0, kRuns);
    std::printf("| out of                     | ours ms  | loose ms | ratio (spread)    |\n");
    std::printf("|----------------------------|----------|----------|-------------------|\n");
    printComparison("1 GiB ISO", bench::compareAlternately(kRuns, [&] { readFromImage(bigIso); }, [&] { readLoose(loose); }));
    printComparison("CSO of the 1 GiB ISO", bench::compareAlternately(kRuns, [&] { readFromImage(bigCso); }, [&] { readLoose(loose); }));

    std::printf("\n| resident memory added at the peak | 64 MiB image | 1 GiB image |\n");
    std::printf("|-----------------------------------|--------------|-------------|\n");
    std::printf("| ISO                               | %8.1f MiB | %7.1f MiB |\n", peakGrowthMib(smallIso), peakGrowthMib(bigIso));
    std::printf("| CSO                               | %8.1f MiB | %7.1f MiB |\n", peakGrowthMib(smallCso), peakGrowthMib(bigCso));
    std::printf("(the file read is %.1f MiB of it)\n", kGameBytes / 1048576.0);
    return 0;
}
